#include "zelk/Form.h"

namespace zelk {

Form::Form() = default;

Form::~Form() = default;

} // namespace zelk
