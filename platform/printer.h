// The printer object: pages drawn with cairo into a PDF, text in the Japanese Mincho face (or
// the gothic), figures as vectors; a finished job goes to the system's print queue, or, when no
// queue takes it, the PDF is kept in the print folder and its place is shown.
//
// Paper is A4 portrait. Places are measured from the top-left corner of the printable area, 10 mm
// in from the paper's edges: coordinate mode 2 in tenths of a millimetre with y up (so the page
// lies at negative y), mode 1 in dots of 1/300 inch with y down. The text grid follows the font
// size in points: a cell is size/2 points wide and size x 33/32 points high (the window's 16 x 33
// at size 32), so a line of 40 cells at size 24 is 169 mm.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/painter.h"
#include "platform/screen.h"

namespace pk {

class Printer {
 public:
  Printer();
  ~Printer();
  Printer(const Printer&) = delete;
  Printer& operator=(const Printer&) = delete;

  std::string port;      // as selected ("LPT1:"); every port name leads to the default queue
  std::string job_name;  // cp932
  int coordinate_mode = 1;
  int text_colour = 0;
  int background_colour = 15;
  int drawing_colour = 0;
  int palette_mode = 4;
  std::string font_face = "ＭＳ 明朝";
  int font_size = 12;
  int column = 0;  // the print position, in cells of the current font
  int row = 0;
  double pen_x = 0;  // the current point, in the coordinate mode's units
  double pen_y = 0;
  int pages = 0;         // pages ended in the job in progress
  std::string kept_pdf;  // the file the last job was kept in, when no queue took it (UTF-8)
  bool last_job_queued = false;

  struct Impl;
  std::unique_ptr<Impl> impl;
};

// Printer status values.
constexpr int kPrinterReady = 0;
constexpr int kPrinterNoQueue = 1;  // the last job was kept as a file
constexpr int kPrinterFailed = 2;   // the last job's file could not be written

// Makes the printer object fresh (no job, default colours and font).
void new_printer(Printer& p);
int printer_status(const Printer& p);
void select_printer(Printer& p, const std::string& port);
// Opens a job (a PDF being written); a job still open is ended first.
void start_print_job(Printer& p, const std::string& name);
// A page begins: cleared to the background colour, print position at the home cell. Without a
// job one named "pomorika" is started.
void start_page(Printer& p);
void end_page(Printer& p);
// Ends the page in progress and the job; hands the PDF to the print queue, or keeps it in the
// print folder and shows where (set_print_notice).
void end_print_job(Printer& p);
// Ends a job still open, then drops the printer's state.
void release_printer(Printer& p);

// The surface operations on the printer.
void set_coordinate_mode(Printer& p, double mode);
int get_coordinate_mode(const Printer& p);
void set_colour(Printer& p, double text = -1, double background = -1, double drawing = -1,
                double palette_mode = -1);
// Fills the page with the background colour (white leaves the paper as it is); home cell.
void clear_screen(Printer& p);
// A face whose name holds "明朝" prints in the Mincho face, any other in the gothic.
void set_font_face(Printer& p, const std::string& face);
std::string get_font_face(const Printer& p);
void set_font_size(Printer& p, double size);
int get_font_size(const Printer& p);
void locate_cursor(Printer& p, std::optional<double> column,
                   std::optional<double> row = std::nullopt);
// The place at which the next print starts, in the coordinate mode's units.
double cursor_position(const Printer& p, int axis);

void print_items(Printer& p, const std::vector<PrintItem>& items);
// print_text(printer, "たして", n, kSemi): as on the window.
template <class... A>
void print_text(Printer& p, const A&... items) {
  print_items(p, std::vector<PrintItem>{PrintItem(items)...});
}
void print_using_items(Printer& p, const std::string& tmpl, const std::vector<PrintItem>& items);
template <class... A>
void print_using(Printer& p, const std::string& tmpl, const A&... items) {
  print_using_items(p, tmpl, std::vector<PrintItem>{PrintItem(items)...});
}

// Lines and boxes in the coordinate mode's units, points absolute or relative as on a surface;
// the second corner becomes the current point. Lines are 0.2 mm wide.
void draw_line(Printer& p, Point first, Point second, int colour = kNoColour,
               int style = kStyleCurrent);
void draw_box(Printer& p, Point first, Point second, int colour = kNoColour,
              int style = kStyleCurrent);
void fill_box(Printer& p, Point first, Point second, int colour = kNoColour,
              int fill_colour = kNoColour, int style = kStyleCurrent);
void move_pen(Printer& p, Point point);

// Where kept print files go (a DOS path such as the record folder, or a host folder). By default
// "c:\pk"; the root of drive C when the folder cannot be reached.
void set_print_folder(const std::string& folder);
// Told the host path (UTF-8) of a print file that no queue took. nullptr restores the default,
// which writes one line to stderr.
using PrintNotice = std::function<void(const std::string& pdf_path)>;
void set_print_notice(PrintNotice notice);

}  // namespace pk
