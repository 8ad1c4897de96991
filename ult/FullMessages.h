#pragma once

#include <QStringList>

namespace ult {

// Full result messages behind the "fullmsg:<n>" links of the solve table:
// a link's number is the message's position here. The output view clears the
// list when it clears the output, so the numbers restart with the text.
extern QStringList fullMessages;

}
