// Ending the program. The system hook restores the machine afterwards.
#pragma once

[[noreturn]] void progexit(int status);
