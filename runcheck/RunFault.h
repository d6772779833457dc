#pragma once

#include <string>

namespace lanque {

// What the run-time checks found wrong in one run, read from their report.
struct RunFault {
    bool found = false;     // false: the report names no fault
    std::string kind;       // short name of the table entry ("index", "null"…)
    int line = 0;           // in the student's file; 0 when no frame names it
    int column = 0;         // 0 when the report gives none
    std::string message;    // Chinese, UTF-8, numbers from the report
    std::string hint;       // what to check, Chinese
};

} // namespace lanque
