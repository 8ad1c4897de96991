#pragma once

namespace eng {

// The engine level of a potential connection: a candidate line of the
// ground structure that the adaptive solve may take into the programme. No
// model object; the lists of the layers above own and delete them through
// this base.
class PotentialConnection {
public:
    PotentialConnection() = default;
    virtual ~PotentialConnection();
};

} // namespace eng
