#include "report/ReportOptionsData.h"
