// What the program hands to the desktop: the help pages (to the desktop's opener, xdg-open) and
// finished print files (to the print queue, lp). Programs are started from an argument vector,
// never through a shell, so no file name or keyword can change what runs.
#pragma once
#include <sys/types.h>

#include <string>
#include <vector>

namespace pk {

// Starts argv[0] (searched on PATH) with the arguments as they stand and its standard streams
// on /dev/null. The pid, or -1 when it cannot be started.
pid_t spawn_program(const std::vector<std::string>& argv);
// Waits up to timeout_ms for a program started by spawn_program: its exit status, or -1 when it
// did not end in time (it is then killed) or was killed.
int wait_program(pid_t pid, int timeout_ms);
// Collects the programs started without waiting that have ended, so none stays a zombie.
void reap_children();

// The help page for a help file: the file itself when it is HTML, else the same name with the
// extension ".html" (or ".htm") beside it. The file may be a DOS path or a host path; "" when no
// page exists.
std::string help_page_for(const std::string& file);
// file:// URL of the page, at the topic of the keyword (cp932) for command 2: the page's anchor
// is the keyword itself.
std::string help_url(const std::string& page, int command, const std::string& keyword);
// Opens the help page at the topic and returns at once; nothing visible happens when there is no
// page or no opener (xdg-open not on PATH, or not startable), and the result says which.
enum class HelpOpening { kOpened, kNoPage, kNoOpener };
HelpOpening open_help(const std::string& file, int command, const std::string& keyword);
// The line (cp932) for the session's log when the help did not open: what is missing, and the
// help file or the page that was there.
std::string help_not_opened_note(HelpOpening result, const std::string& file);

// Hands a PDF to the system's default print queue with lp and waits for lp to take it; false
// when the file is missing, there is no lp, no queue, or lp fails. The title is cp932.
bool submit_to_print_queue(const std::string& pdf_path, const std::string& title);

}  // namespace pk
