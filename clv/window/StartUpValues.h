#pragma once

#include "clfbase/String.h"

namespace clv {

// The file name of the PDF the report window writes before it prints, in the
// "PrintPreview/format" folder of the per-user data folder.
inline const clf::String defaultPdfFileName(QStringLiteral("result.pdf"));

} // namespace clv
