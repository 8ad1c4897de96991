#include "dxf/DxfBase.h"

namespace dxf {

DxfBase::~DxfBase() = default;

} // namespace dxf
