#include "report/ReportGenerator.h"
