// Resource numbers of the program's dialogs and controls.
#pragma once

// Icon groups: the first is the program's own, the second the payslip's
#define IDI_PROGRAM 1
#define IDI_PAYSLIP 2

// Dialogs
#define IDD_MAIN 1000
#define IDD_HELP 1060
#define IDD_ABOUT 1063
#define IDD_TIME_CALCULATOR 1065
#define IDD_EXIT_CONFIRM 1082
#define IDD_DAY_TIME 1100

// Commands of the main form's keys, which arrive as accelerators: Ctrl+O and Ctrl+S, and
// Alt+Down or F4 in a day field (that day's time dialog, as its day button opens it).
#define IDM_OPEN_MONTH 40001
#define IDM_SAVE_MONTH 40002
#define IDM_DAY_TIME 40003

// Main form: day n has the field WorkedFieldId(n) and the button DayButtonId(n).
#define IDC_WORKED_1 1001
#define IDC_WORKED_2 1002
#define IDC_WORKED_3 1003
#define IDC_WORKED_4 1004
#define IDC_WORKED_5 1005
#define IDC_WORKED_6 1006
#define IDC_WORKED_7 1007
#define IDC_WORKED_8 1008
#define IDC_WORKED_9 1009
#define IDC_WORKED_10 1010
#define IDC_WORKED_11 1011
#define IDC_WORKED_12 1012
#define IDC_WORKED_13 1013
#define IDC_WORKED_14 1014
#define IDC_WORKED_15 1015
#define IDC_WORKED_16 1016
#define IDC_WORKED_17 1017
#define IDC_WORKED_18 1018
#define IDC_WORKED_19 1019
#define IDC_WORKED_20 1020
#define IDC_WORKED_21 1021
#define IDC_WORKED_22 1022
#define IDC_WORKED_23 1023
#define IDC_WORKED_24 1024
#define IDC_WORKED_25 1025
#define IDC_WORKED_26 1026
#define IDC_WORKED_27 1027
#define IDC_WORKED_28 1028
#define IDC_WORKED_29 1029
#define IDC_WORKED_30 1030
#define IDC_WORKED_31 1031

#define IDC_DAY_1 2001
#define IDC_DAY_2 2002
#define IDC_DAY_3 2003
#define IDC_DAY_4 2004
#define IDC_DAY_5 2005
#define IDC_DAY_6 2006
#define IDC_DAY_7 2007
#define IDC_DAY_8 2008
#define IDC_DAY_9 2009
#define IDC_DAY_10 2010
#define IDC_DAY_11 2011
#define IDC_DAY_12 2012
#define IDC_DAY_13 2013
#define IDC_DAY_14 2014
#define IDC_DAY_15 2015
#define IDC_DAY_16 2016
#define IDC_DAY_17 2017
#define IDC_DAY_18 2018
#define IDC_DAY_19 2019
#define IDC_DAY_20 2020
#define IDC_DAY_21 2021
#define IDC_DAY_22 2022
#define IDC_DAY_23 2023
#define IDC_DAY_24 2024
#define IDC_DAY_25 2025
#define IDC_DAY_26 2026
#define IDC_DAY_27 2027
#define IDC_DAY_28 2028
#define IDC_DAY_29 2029
#define IDC_DAY_30 2030
#define IDC_DAY_31 2031

// The days of the grid, and the field and button of a day (1 to kDayCount).
inline constexpr int kDayCount = 31;
constexpr int WorkedFieldId(int day) {
    return IDC_WORKED_1 + day - 1;
}
constexpr int DayButtonId(int day) {
    return IDC_DAY_1 + day - 1;
}

#define IDC_EMPLOYEE_NAME 1032
#define IDC_EMPLOYEE_NUMBER 1033
#define IDC_DAILY_WAGE 1034
#define IDC_MONTH 1035
#define IDC_MONTH_DAYS 1036
#define IDC_HALF_DAYS 1037
#define IDC_HOLIDAYS 1038
#define IDC_HOURS_PER_DAY 1039
#define IDC_CHILD_ALLOWANCE 1040
#define IDC_HOUSING_ALLOWANCE 1041
#define IDC_BENEFIT1_AMOUNT 1042
#define IDC_BENEFIT2_AMOUNT 1043
#define IDC_ADVANCE 1044
#define IDC_DEDUCTION_AMOUNT 1045
#define IDC_INSURANCE_AMOUNT 1046
#define IDC_LOAN_INSTALMENT 1047
#define IDC_CALCULATE 1048
#define IDC_PRINT 1049
#define IDC_CALCULATOR 1050
#define IDC_HELP 1051
#define IDC_ABOUT 1052
#define IDC_EXIT 1053
#define IDC_RESET 1054
#define IDC_NET_PAY 1055
#define IDC_WORK_HOURS 1056
#define IDC_WORK_AMOUNT 1057
#define IDC_OVERTIME_HOURS 1058
#define IDC_OVERTIME_AMOUNT 1059
#define IDC_YEAR 1073
#define IDC_LEAVE_HOURS 1074
#define IDC_CHILDREN 1075
#define IDC_INSURANCE_PERCENT 1076
#define IDC_BENEFIT2_LABEL 1090
#define IDC_DEDUCTION_LABEL 1091
#define IDC_BENEFIT1_LABEL 1092

// Help, about and the exit question
#define IDC_HELP_CLOSE 1061
#define IDC_ABOUT_CLOSE 1064
#define IDC_EXIT_YES 1083
#define IDC_EXIT_NO 1084

// Free-standing calculator and per-day dialog
#define IDC_CALC_CLOSE 1066
#define IDC_CALC_ARRIVAL 1067
#define IDC_CALC_DEPARTURE 1068
#define IDC_CALC_RESULT 1069
#define IDC_COMPUTE 1070
#define IDC_DAY_TIME_ARRIVAL 1101
#define IDC_DAY_TIME_DEPARTURE 1102
