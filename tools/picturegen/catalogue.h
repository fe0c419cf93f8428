#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/bitmap.h"

// Everything the picture generator draws: one entry per resource file, named
// as the game asks for it ("P002.bmp", "Magic07.jpg"). The extension picks the
// encoding.
namespace picgen {

struct Picture {
  std::string file_name;
  int width = 0;
  int height = 0;
  std::function<void(plat::Bitmap&)> draw;  // draws into a black bitmap of that size
};
using Pictures = std::vector<Picture>;

// The codes of the character pictures ("P", "PX", "K", "BTN", "BTNX").
inline constexpr int kFirstCharacterCode = 2;
inline constexpr int kLastCharacterCode = 85;

// Three decimal digits, as picture names carry their codes.
std::string Code3(int code);
// A family followed by a three-digit code: ("P", 2) is "P002".
std::string CodeName(const std::string& family, int code);

void AddCharacterPictures(Pictures& out);  // P, PX, BTN, BTNX, K, CHR, PutiNeru
void AddMonsterPictures(Pictures& out);    // M, bosses, Rex
void AddMapPictures(Pictures& out);        // PART, ROOT, MASK, PUTI, TXT001
void AddSceneryPictures(Pictures& out);    // title, backdrops, LOW, TOP, FIRLD, Qen
void AddEffectPictures(Pictures& out);     // Magic, FUNE, Ase, Heart, window buttons
void AddIconPictures(Pictures& out);       // the continue cursor, the panels' icons
void AddWaterfallPictures(Pictures& out);  // TOP008, the great waterfall

Pictures AllPictures();

// Draws one picture (a black bitmap of its size, then its drawing).
plat::Bitmap DrawPicture(const Picture& picture);

// The file bytes of a drawn picture, in the encoding its extension names;
// empty when it cannot be encoded.
std::vector<uint8_t> EncodePicture(const Picture& picture, const plat::Bitmap& bitmap);

// The family a picture belongs to: its name's leading letters, upper-cased
// ("P002.bmp" and "P085.bmp" are "P", "Magic09C.jpg" is "MAGIC").
std::string FamilyOf(const std::string& file_name);

// Draws and writes every picture into `dir`; with `sheets`, also one contact
// sheet "family.png" per family for looking at them all at once. False with a
// message on failure.
bool WritePictures(const Pictures& pictures, const std::string& dir, std::string& error, bool sheets = false);

// One PNG per family in `dir`, "sheet_FAMILY.png": the family's pictures
// side by side on a grey ground, large ones shrunk. `drawn` holds the pictures' pixels.
bool WriteContactSheets(const Pictures& pictures, const std::vector<plat::Bitmap>& drawn, const std::string& dir,
                        std::string& error);

// Writes bytes to a file; false with a message on failure.
bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error);

// The RTF page of one help source (see help_pages.cpp for the markup).
bool MarkupToRtf(const std::string& markup, std::string& rtf, std::string& error);

// Turns the help-page sources (UTF-8 "HELPnnn.txt") of `source_dir` into RTF
// pages "HELPnnn.rtf" in `dir`.
bool WriteHelpPages(const std::string& source_dir, const std::string& dir, std::string& error);

}  // namespace picgen
