// Times and dates as the program writes them (panels, log file).
#pragma once

#include <string>

#include "platform/types.h"

namespace qv {

// "hh:mm:ss".
std::string timetext(const platform::DateTime& t);
// "dd/mm/yyyy".
std::string datetext(const platform::DateTime& t);

}  // namespace qv
