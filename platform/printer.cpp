#include "platform/printer.h"

#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "platform/backend.h"
#include "platform/dos_path.h"
#include "platform/errors.h"
#include "platform/font.h"
#include "platform/text.h"

namespace pk {

struct Printer::Impl {
  cairo_surface_t* surface = nullptr;
  cairo_t* cr = nullptr;
  std::string temp_path;
  bool job_open = false;
  bool page_open = false;
  int status = kPrinterReady;

  ~Impl() { close(); }
  void close() {
    if (cr) cairo_destroy(cr);
    if (surface) cairo_surface_destroy(surface);
    cr = nullptr;
    surface = nullptr;
  }
};

namespace {

constexpr double kPointsPerMm = 72.0 / 25.4;
constexpr double kPaperWidthMm = 210;
constexpr double kPaperHeightMm = 297;
constexpr double kMarginMm = 10;
constexpr double kDotsPerInch = 300;
constexpr double kLineWidthMm = 0.2;
constexpr const char* kMinchoFile = "/usr/share/fonts/opentype/ipafont-mincho/ipam.ttf";

std::string& print_folder() {
  static std::string folder = "c:\\pk";
  return folder;
}

PrintNotice& notice() {
  static PrintNotice n;
  return n;
}

void default_notice(const std::string& pdf_path) {
  std::fprintf(stderr, "pomorika: no print queue took the sheet; it is kept in %s\n",
               pdf_path.c_str());
}

// The Mincho and the gothic faces, loaded once for the program's life.
cairo_font_face_t* font_face_for(bool mincho) {
  static cairo_font_face_t* faces[2] = {nullptr, nullptr};
  static FT_Library library = nullptr;
  cairo_font_face_t*& face = faces[mincho ? 1 : 0];
  if (face) return face;
  if (!library && FT_Init_FreeType(&library) != 0) library = nullptr;
  const std::string file = mincho ? std::string(kMinchoFile) : font_file();
  FT_Face ft = nullptr;
  if (library && FT_New_Face(library, file.c_str(), 0, &ft) == 0) {
    face = cairo_ft_font_face_create_for_ft_face(ft, 0);
  } else {
    face = cairo_toy_font_face_create(mincho ? "IPAMincho" : "IPAGothic", CAIRO_FONT_SLANT_NORMAL,
                                      CAIRO_FONT_WEIGHT_NORMAL);
  }
  return face;
}

bool is_mincho(const std::string& face) { return face.find("明朝") != std::string::npos; }

void set_rgb(cairo_t* cr, int graphics_colour) {
  const Rgb c = kDefaultPalette[static_cast<size_t>(graphics_colour & 15)];
  cairo_set_source_rgb(cr, c.r / 255.0, c.g / 255.0, c.b / 255.0);
}

double cell_width_pt(const Printer& p) { return p.font_size / 2.0; }
double cell_height_pt(const Printer& p) { return p.font_size * 33.0 / 32.0; }

// A place in the coordinate mode's units, in points from the paper's top-left corner.
double to_page_x(const Printer& p, double x) {
  const double mm = p.coordinate_mode == 2 ? x / 10 : x * 25.4 / kDotsPerInch;
  return (kMarginMm + mm) * kPointsPerMm;
}
double to_page_y(const Printer& p, double y) {
  const double mm = p.coordinate_mode == 2 ? -y / 10 : y * 25.4 / kDotsPerInch;
  return (kMarginMm + mm) * kPointsPerMm;
}

// A file name of our own for a kept sheet: the job's name, the date and time.
std::string kept_file_name(const std::string& job_name) {
  std::string base;
  for (unsigned char c : cp932_to_utf8(job_name))
    base += (c < 0x20 || c == '/' || c == '\\' || c == 0x7F) ? '_' : static_cast<char>(c);
  if (base.empty() || base[0] == '.') base = "print" + base;
  if (base.size() > 60) base.resize(60);
  while (!base.empty() && (static_cast<unsigned char>(base.back()) & 0xC0) == 0x80) base.pop_back();
  const time_t t = ::time(nullptr);
  struct tm lt;
  localtime_r(&t, &lt);
  char stamp[32];
  ::strftime(stamp, sizeof stamp, "-%Y%m%d-%H%M%S", &lt);
  return base + stamp;
}

bool is_folder(const std::string& path) {
  struct stat st;
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string host_folder(const std::string& f) {
  if (f.size() >= 2 && f[1] == ':') {
    try {
      const HostPath hp = resolve_dos_path(f);
      return hp.found && is_folder(hp.path) ? hp.path : "";
    } catch (const PkError&) {
      return "";
    }
  }
  return is_folder(f) ? f : "";
}

// The print folder, or the root of drive C when it cannot be reached.
std::string host_print_folder() {
  const std::string folder = host_folder(print_folder());
  return folder.empty() ? host_folder("c:\\") : folder;
}

bool move_file(const std::string& from, const std::string& to) {
  if (::rename(from.c_str(), to.c_str()) == 0) return true;
  std::ifstream in(from, std::ios::binary);
  std::ofstream out(to, std::ios::binary | std::ios::trunc);
  if (!in || !out || !(out << in.rdbuf())) {
    ::unlink(to.c_str());
    return false;
  }
  out.close();
  if (!out) return false;
  ::unlink(from.c_str());
  return true;
}

// Moves the finished PDF into the print folder under a name not yet used; where it ended up.
std::string keep_pdf(const std::string& temp_path, const std::string& job_name) {
  const std::string folder = host_print_folder();
  if (folder.empty()) return temp_path;
  const std::string base = folder + (folder.back() == '/' ? "" : "/") + kept_file_name(job_name);
  for (int n = 1; n < 100; ++n) {
    const std::string target = base + (n > 1 ? "-" + std::to_string(n) : "") + ".pdf";
    if (::access(target.c_str(), F_OK) == 0) continue;
    return move_file(temp_path, target) ? target : temp_path;
  }
  return temp_path;
}

void end_page_if_open(Printer& p) {
  if (p.impl->page_open) end_page(p);
}

// Drawing with no page open starts one where the print position and the pen already are.
void ensure_page(Printer& p) {
  if (p.impl->page_open) return;
  const int column = p.column, row = p.row;
  start_page(p);
  p.column = column;
  p.row = row;
}

void apply_style(Printer& p, int style) {
  cairo_t* cr = p.impl->cr;
  cairo_set_line_width(cr, kLineWidthMm * kPointsPerMm);
  if (style == kStyleDotted) {
    const double dash[] = {0.4 * kPointsPerMm, 0.6 * kPointsPerMm};
    cairo_set_dash(cr, dash, 2, 0);
  } else {
    cairo_set_dash(cr, nullptr, 0, 0);
  }
}

struct Corners {
  double x1, y1, x2, y2;
};

Corners resolve(Printer& p, Point first, Point second) {
  Corners c{first.x, first.y, second.x, second.y};
  if (first.relative) {
    c.x1 += p.pen_x;
    c.y1 += p.pen_y;
  }
  if (second.relative) {
    c.x2 += c.x1;
    c.y2 += c.y1;
  }
  p.pen_x = c.x2;
  p.pen_y = c.y2;
  return c;
}

// The corners on the page, in points; the second corner becomes the current point.
Corners page_corners(Printer& p, Point first, Point second) {
  ensure_page(p);
  const Corners c = resolve(p, first, second);
  return {to_page_x(p, c.x1), to_page_y(p, c.y1), to_page_x(p, c.x2), to_page_y(p, c.y2)};
}

// Strokes the path in the colour (the drawing colour when none is given) and the line style.
void stroke(Printer& p, int colour, int style) {
  apply_style(p, style);
  set_rgb(p.impl->cr, colour >= 0 ? colour : p.drawing_colour);
  cairo_stroke(p.impl->cr);
}

void put_text(Printer& p, const std::string& text) {
  ensure_page(p);
  cairo_t* cr = p.impl->cr;
  const double cw = cell_width_pt(p), ch = cell_height_pt(p);
  const int tc = p.text_colour & 15;
  const bool reversed = tc >= 8;
  cairo_set_font_face(cr, font_face_for(is_mincho(p.font_face)));
  cairo_set_font_size(cr, p.font_size);
  cairo_font_extents_t fe;
  cairo_font_extents(cr, &fe);
  const double baseline = (ch - (fe.ascent + fe.descent)) / 2 + fe.ascent;
  const double ox = kMarginMm * kPointsPerMm, oy = kMarginMm * kPointsPerMm;
  for (size_t i = 0; i < text.size();) {
    const Cp932Char c = next_cp932_char(text, i);
    const double x = ox + p.column * cw, y = oy + p.row * ch;
    if (reversed) {
      set_rgb(cr, text_graphics_colour(tc & 7, p.palette_mode));
      cairo_rectangle(cr, x, y, c.cells * cw, ch);
      cairo_fill(cr);
    }
    if (c.code != 0 && c.code != ' ') {
      set_rgb(cr, reversed ? p.background_colour : text_graphics_colour(tc, p.palette_mode));
      cairo_move_to(cr, x, y + baseline);
      cairo_show_text(cr, utf8_of(c.code).c_str());
      cairo_new_path(cr);
    }
    p.column += c.cells;
    i += static_cast<size_t>(c.bytes);
  }
}

void line_end(Printer& p) {
  p.column = 0;
  ++p.row;
}

bool ends_with_separator(const std::vector<PrintItem>& items) {
  return !items.empty() && items.back().sep != 0;
}

}  // namespace

Printer::Printer() : impl(std::make_unique<Impl>()) {}
Printer::~Printer() {
  if (impl && impl->job_open) {
    impl->close();
    ::unlink(impl->temp_path.c_str());
  }
}

void new_printer(Printer& p) {
  if (p.impl->job_open) {
    p.impl->close();
    ::unlink(p.impl->temp_path.c_str());
  }
  p.impl = std::make_unique<Printer::Impl>();
  p.port.clear();
  p.job_name.clear();
  p.coordinate_mode = 1;
  p.text_colour = 0;
  p.background_colour = 15;
  p.drawing_colour = 0;
  p.palette_mode = 4;
  p.font_face = "ＭＳ 明朝";
  p.font_size = 12;
  p.column = p.row = 0;
  p.pen_x = p.pen_y = 0;
  p.pages = 0;
  p.kept_pdf.clear();
  p.last_job_queued = false;
}

int printer_status(const Printer& p) { return p.impl->status; }

void select_printer(Printer& p, const std::string& port) { p.port = port; }

void start_print_job(Printer& p, const std::string& name) {
  if (p.impl->job_open) end_print_job(p);
  Printer::Impl& im = *p.impl;
  p.job_name = name;
  p.pages = 0;
  const char* tmp = std::getenv("TMPDIR");
  std::string path = std::string(tmp && *tmp ? tmp : "/tmp") + "/pomorika-print-XXXXXX.pdf";
  const int fd = ::mkstemps(path.data(), 4);
  if (fd < 0) {
    im.status = kPrinterFailed;
    return;
  }
  ::close(fd);
  im.temp_path = path;
  im.surface = cairo_pdf_surface_create(path.c_str(), kPaperWidthMm * kPointsPerMm,
                                        kPaperHeightMm * kPointsPerMm);
  const std::string title = cp932_to_utf8(name);
  cairo_pdf_surface_set_metadata(im.surface, CAIRO_PDF_METADATA_TITLE, title.c_str());
  cairo_pdf_surface_set_metadata(im.surface, CAIRO_PDF_METADATA_CREATOR,
                                 reinterpret_cast<const char*>(u8"ポモリカ"));
  im.cr = cairo_create(im.surface);
  im.job_open = true;
  im.status = kPrinterReady;
}

void start_page(Printer& p) {
  if (!p.impl->job_open) start_print_job(p, "pomorika");
  if (!p.impl->job_open) return;
  end_page_if_open(p);
  p.impl->page_open = true;
  clear_screen(p);
}

void end_page(Printer& p) {
  Printer::Impl& im = *p.impl;
  if (!im.page_open) return;
  cairo_show_page(im.cr);
  im.page_open = false;
  ++p.pages;
}

void end_print_job(Printer& p) {
  Printer::Impl& im = *p.impl;
  if (!im.job_open) return;
  end_page_if_open(p);
  cairo_surface_finish(im.surface);
  const bool written = cairo_surface_status(im.surface) == CAIRO_STATUS_SUCCESS;
  im.close();
  im.job_open = false;
  p.kept_pdf.clear();
  p.last_job_queued = false;
  if (!written || p.pages == 0) {
    ::unlink(im.temp_path.c_str());
    im.status = written ? kPrinterReady : kPrinterFailed;
    return;
  }
  if (backend().submit_print_job(im.temp_path, p.job_name)) {
    // lp has sent the file to the queue by the time it returns.
    ::unlink(im.temp_path.c_str());
    p.last_job_queued = true;
    im.status = kPrinterReady;
    return;
  }
  p.kept_pdf = keep_pdf(im.temp_path, p.job_name);
  im.status = kPrinterNoQueue;
  if (notice()) {
    notice()(p.kept_pdf);
  } else {
    default_notice(p.kept_pdf);
  }
}

void release_printer(Printer& p) {
  end_print_job(p);
  const int status = p.impl->status;
  const std::string kept = p.kept_pdf;
  new_printer(p);
  p.impl->status = status;
  p.kept_pdf = kept;
}

void set_coordinate_mode(Printer& p, double mode) {
  const long m = round_whole(mode);
  if (m == 1 || m == 2) p.coordinate_mode = static_cast<int>(m);
}

int get_coordinate_mode(const Printer& p) { return p.coordinate_mode; }

void set_colour(Printer& p, double text, double background, double drawing, double palette_mode) {
  if (text >= 0) p.text_colour = static_cast<int>(round_whole(text)) & 15;
  if (background >= 0) p.background_colour = static_cast<int>(round_whole(background)) & 15;
  if (drawing >= 0) p.drawing_colour = static_cast<int>(round_whole(drawing)) & 15;
  if (palette_mode >= 0) p.palette_mode = round_whole(palette_mode) == 0 ? 0 : 4;
}

void clear_screen(Printer& p) {
  p.column = p.row = 0;
  if (!p.impl->page_open) return;
  if (p.background_colour == 15) return;
  cairo_t* cr = p.impl->cr;
  set_rgb(cr, p.background_colour);
  cairo_paint(cr);
}

void set_font_face(Printer& p, const std::string& face) { p.font_face = face; }
std::string get_font_face(const Printer& p) { return p.font_face; }

void set_font_size(Printer& p, double size) {
  const long s = round_whole(size);
  if (s >= 1 && s <= 400) p.font_size = static_cast<int>(s);
}

int get_font_size(const Printer& p) { return p.font_size; }

void locate_cursor(Printer& p, std::optional<double> column, std::optional<double> row) {
  if (column) p.column = static_cast<int>(round_whole(*column));
  if (row) p.row = static_cast<int>(round_whole(*row));
}

double cursor_position(const Printer& p, int axis) {
  const double pt = axis == 0 ? p.column * cell_width_pt(p) : p.row * cell_height_pt(p);
  const double mm = pt / kPointsPerMm;
  if (p.coordinate_mode == 2) return axis == 0 ? mm * 10 : -mm * 10;
  return mm / 25.4 * kDotsPerInch;
}

void print_items(Printer& p, const std::vector<PrintItem>& items) {
  for (const PrintItem& item : items) {
    if (item.sep == ',') {
      p.column = (p.column / kPrintZoneColumns + 1) * kPrintZoneColumns;
    } else if (item.sep == 0) {
      put_text(p, item.arg.print_form());
    }
  }
  if (!ends_with_separator(items)) line_end(p);
}

void print_using_items(Printer& p, const std::string& tmpl, const std::vector<PrintItem>& items) {
  std::vector<PrintArg> values;
  for (const PrintItem& item : items)
    if (item.sep == 0) values.push_back(item.arg);
  put_text(p, format_using(tmpl, values));
  if (!ends_with_separator(items)) line_end(p);
}

void draw_line(Printer& p, Point first, Point second, int colour, int style) {
  const Corners c = page_corners(p, first, second);
  cairo_t* cr = p.impl->cr;
  cairo_move_to(cr, c.x1, c.y1);
  cairo_line_to(cr, c.x2, c.y2);
  stroke(p, colour, style);
}

void draw_box(Printer& p, Point first, Point second, int colour, int style) {
  const Corners c = page_corners(p, first, second);
  cairo_rectangle(p.impl->cr, c.x1, c.y1, c.x2 - c.x1, c.y2 - c.y1);
  stroke(p, colour, style);
}

void fill_box(Printer& p, Point first, Point second, int colour, int fill_colour, int style) {
  const Corners c = page_corners(p, first, second);
  cairo_t* cr = p.impl->cr;
  cairo_rectangle(cr, c.x1, c.y1, c.x2 - c.x1, c.y2 - c.y1);
  const int outline = colour >= 0 ? colour : p.drawing_colour;
  set_rgb(cr, fill_colour >= 0 ? fill_colour : outline);
  cairo_fill_preserve(cr);
  stroke(p, outline, style);
}

void move_pen(Printer& p, Point point) {
  p.pen_x = point.relative ? p.pen_x + point.x : point.x;
  p.pen_y = point.relative ? p.pen_y + point.y : point.y;
}

void set_print_folder(const std::string& folder) { print_folder() = folder; }

void set_print_notice(PrintNotice n) { notice() = std::move(n); }

}  // namespace pk
