/*
 * Defines the single message list shared by the whole process.
 */
#include "ult/FullMessages.h"

namespace ult {

QStringList fullMessages;

}
