#include "payroll/month.h"
MonthFigures CalculateMonth(const MonthInputs&) { return {}; }
