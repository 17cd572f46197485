/*
 * Shows a pass's row under a new file name.
 */
#include "words/program_status.h"

namespace tarnwick {

// Update passes no name, so a new file needs this call.
void ProgramStatusLine::Name(std::string_view file_name) {
  ShowStatusRow(rs_, row_, pass_, file_name, true, row_.First(), row_.Second());
}

}  // namespace tarnwick
