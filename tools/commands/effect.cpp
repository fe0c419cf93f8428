// korven3-tool effect N --out DIR [--side 0|10] [--page P] [--cell X Y] [--boss K]
// [--backdrop S] [--pictures DIR]: plays effect N over a fixture battle
// screen on the headless backend and writes a contact sheet of every frame it
// presented, with their count and virtual times: a look at a scene without
// playing the game up to it.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "battle/state.h"
#include "data/session_state.h"
#include "data/state.h"
#include "data/tables/enemies.h"
#include "data/text.h"
#include "data/text_format.h"
#include "effects/backdrop.h"
#include "effects/dispatcher.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/graphics_state.h"
#include "engine/graphics/overlay.h"
#include "engine/graphics/pictures.h"
#include "engine/graphics/present.h"
#include "engine/graphics/sprites.h"
#include "engine/text/text_draw.h"
#include "platform/application.h"
#include "platform/headless_backend.h"
#include "platform/png_file.h"
#include "platform/raster.h"
#include "platform/resources.h"
#include "shell/install_ports.h"
#include "shell/reset.h"
#include "tool.h"

namespace {

struct Options {
  int effect = 0;
  std::string out;
  int side = 10;
  int page = -1;  // a page scene's page (the staff roll's), given as the target side
  int cell_x = 4, cell_y = 5;
  int boss = 0;
  int backdrop = 0;  // 0: none built
  std::string pictures;
};

struct Frame {
  uint32_t time;
  plat::Bitmap picture;
};

// The headless presenter that also keeps each presented game area.
class FrameKeeper : public plat::HeadlessBackend {
 public:
  explicit FrameKeeper(uint32_t start) : HeadlessBackend(start) {}
  void Present(const plat::PixelView& frame) override {
    HeadlessBackend::Present(frame);
    Frame kept{Now(), plat::Bitmap(kScreenWidth, kScreenHeight)};
    for (int y = 0; y < kScreenHeight && y + Gfx.ScreenOriginY < frame.height; ++y) {
      const uint32_t* row = frame.pixels + size_t(y + Gfx.ScreenOriginY) * size_t(frame.stride) + Gfx.ScreenOriginX;
      for (int x = 0; x < kScreenWidth && x + Gfx.ScreenOriginX < frame.width; ++x) kept.picture.Row(y)[x] = row[x];
    }
    frames.push_back(std::move(kept));
  }
  std::vector<Frame> frames;
};

bool ParseInt(const std::string& text, int& value) {
  char* end = nullptr;
  const long v = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || *end != '\0' || v < -1000000 || v > 1000000) return false;
  value = int(v);
  return true;
}

std::string DefaultPictureDir() {
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? "resources" : (exe.parent_path() / "resources").string();
}

bool ParseOptions(const std::vector<std::string>& args, Options& o) {
  if (args.empty() || !ParseInt(args[0], o.effect)) return false;
  o.pictures = DefaultPictureDir();
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto next = [&](int& v) { return i + 1 < args.size() && ParseInt(args[++i], v); };
    if (a == "--out" && i + 1 < args.size()) {
      o.out = args[++i];
    } else if (a == "--pictures" && i + 1 < args.size()) {
      o.pictures = args[++i];
    } else if (a == "--page") {
      if (!next(o.page) || o.page < 0) return false;
    } else if (a == "--side") {
      if (!next(o.side) || (o.side != 0 && o.side != 10)) return false;
    } else if (a == "--cell") {
      if (!next(o.cell_x) || !next(o.cell_y)) return false;
    } else if (a == "--boss") {
      if (!next(o.boss)) return false;
    } else if (a == "--backdrop") {
      if (!next(o.backdrop)) return false;
    } else {
      return false;
    }
  }
  return !o.out.empty();
}

// The picture files of a folder as the program's resources; the bytes live
// as long as the tool runs.
bool InstallPictureFolder(const std::string& dir) {
  static std::vector<std::vector<uint8_t>> bytes;
  static std::vector<std::string> names;
  static std::vector<plat::ResourceEntry> table;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    bytes.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    names.push_back(entry.path().filename().string());
  }
  if (ec || names.empty()) return false;
  for (size_t i = 0; i < names.size(); ++i) table.push_back({names[i].c_str(), bytes[i].data(), bytes[i].size()});
  plat::InstallResources(table);
  return true;
}

// An enemy of the table's `type`, a little wounded, for the scenes that show
// an enemy's data.
void GiveEnemyData(int slot, int type) {
  const EnemyRow& row = EnemyRows()[size_t(type - 1)];
  TUnitSlot& unit = Game.Units[size_t(slot)];
  unit.SlotName = ToGameText(row.Name);
  unit.SlotMaxHP = row.HP;
  unit.SlotHP = row.HP * 3 / 4;
  Game.ElementResist[size_t(slot)] = std::string(row.Element);
  Battle.EnemyType[size_t(slot)] = type;
}

// Four of the party on the right, four enemies on the left, every unit of
// the chosen side hit, on a dusk ground with the 40-px grid faintly drawn.
void DrawFixtureBattle(const Options& o) {
  plat::Bitmap& screen = Gfx.BackBuffer;
  for (int y = 0; y < kScreenHeight; ++y) {
    const int shade = 24 + y * 40 / kScreenHeight;
    plat::FillPixels(screen, 0, y, kScreenWidth, 1, plat::PixelRGB(shade, shade + 8, shade + 20));
  }
  for (int x = 0; x < kScreenWidth; x += 40) plat::FillPixels(screen, x, 0, 1, kScreenHeight, plat::PixelRGB(50, 60, 80));
  for (int y = 0; y < kScreenHeight; y += 40) plat::FillPixels(screen, 0, y, kScreenWidth, 1, plat::PixelRGB(50, 60, 80));
  struct Unit {
    int slot;
    int kind;
    int cell_x, cell_y;
  };
  plat::Blit(Gfx.FieldBackdrop, 0, 0, kScreenWidth, kScreenHeight, screen, 0, 0, plat::SRCCOPY);  // the bare ground
  const Unit units[] = {{0, 2, 11, 2},    {1, 3, 12, 4},    {2, 4, 11, 6},    {3, 5, 12, 8},
                        {10, 200, 2, 2}, {11, 201, 3, 4}, {12, 202, 2, 6}, {13, 203, 3, 8}};
  for (const Unit& u : units) {
    Gfx.WorkBitmap.Resize(40, 40);
    plat::FillPixels(Gfx.WorkBitmap, 0, 0, 40, 40, 0);
    std::string name = u.slot < 10 ? "P" : "M";
    name += FormatCode3(u.kind);
    LoadPicture(name);
    // A party member shows its first 40x40 frame; an enemy its picture.
    const int cap = u.slot < 10 ? 40 : 120;
    const int w = std::min(Gfx.WorkBitmap.Width(), cap), h = std::min(Gfx.WorkBitmap.Height(), cap);
    SetSlotRect(u.slot, u.cell_x * 40, u.cell_y * 40, w, h);
    Game.Units[size_t(u.slot)].SlotKind = u.kind;
    if (u.slot >= 10) {
      GiveEnemyData(u.slot, u.slot - 9);
    } else {
      Game.Units[size_t(u.slot)].SlotHP = Game.Units[size_t(u.slot)].SlotMaxHP = 100;
    }
    DrawTransparent(screen, u.cell_x * 40, u.cell_y * 40, w, h, Gfx.WorkBitmap, 0, 0);
    Battle.HitFlags[size_t(u.slot)] = (u.slot >= o.side && u.slot < o.side + 10) ? 1 : 0;
  }
  Game.PartyLast = 3;
  Game.ActingSlot = o.side == 10 ? 0 : 10;
  Game.Action.TargetSide = o.page >= 0 ? o.page : o.side;
  Battle.EffectCellX = o.cell_x;
  Battle.EffectCellY = o.cell_y;
  Battle.RoundNumber = 1;
  Game.BossKind = o.boss;
  plat::Blit(Gfx.FieldFrame, 0, 0, kScreenWidth, kScreenHeight, screen, 0, 0, plat::SRCCOPY);  // the battle as drawn
  // A summon arriving beside the middle unit of the chosen side.
  Game.CurrentSummon.PictureCode = 220;
  Game.Action.TargetSlot = o.side + 2;
}

// Half-size frames, four to a row, each with its number and virtual time
// since the effect started.
bool WriteContactSheet(const Options& o, const std::vector<Frame>& frames, uint32_t start) {
  constexpr int kThumbW = 300, kThumbH = 220, kLabel = 18, kHeader = 24;
  const int count = int(frames.size());
  const int kColumns = std::clamp(count, 2, 4);
  const int rows = std::max(1, (count + kColumns - 1) / kColumns);
  plat::Bitmap sheet(kColumns * kThumbW, kHeader + rows * (kThumbH + kLabel));
  sheet.canvas.FontName = "ＭＳ ゴシック"_sj;
  sheet.canvas.FontHeight = 14;
  plat::FillPixels(sheet, 0, 0, sheet.Width(), sheet.Height(), plat::PixelRGB(32, 32, 32));
  char text[96];
  std::snprintf(text, sizeof text, "effect %d: %d frames", o.effect, count);
  std::string header = text;
  if (o.backdrop) {
    std::snprintf(text, sizeof text, ", backdrop %d", o.backdrop);
    header += text;
  }
  DrawTextDBCS(sheet, 6, 4, plat::ColorRef(255, 255, 255), header);
  sheet.canvas.StretchMode = plat::COLORONCOLOR;
  for (int i = 0; i < count; ++i) {
    const int x = (i % kColumns) * kThumbW, y = kHeader + (i / kColumns) * (kThumbH + kLabel);
    plat::StretchBlit(sheet, x, y, kThumbW, kThumbH, frames[size_t(i)].picture, 0, 0, kScreenWidth, kScreenHeight,
                      plat::SRCCOPY);
    std::snprintf(text, sizeof text, "#%d  %d ms", i + 1, plat::MsDiff(frames[size_t(i)].time, start));
    DrawTextDBCS(sheet, x + 4, y + kThumbH + 2, plat::ColorRef(220, 220, 160), text);
  }
  const std::string path = o.out + "/effect_" + std::to_string(o.effect) + ".png";
  return plat::SavePng(path, sheet.View());
}

int Run(const std::vector<std::string>& args) {
  Options o;
  if (!ParseOptions(args, o)) {
    std::fprintf(stderr,
                 "usage: korven3-tool effect N --out DIR [--side 0|10] [--page P] [--cell X Y] [--boss K] [--backdrop S] "
                 "[--pictures DIR]\n");
    return 2;
  }
  std::error_code ec;
  std::filesystem::create_directories(o.out, ec);
  if (ec) {
    std::fprintf(stderr, "effect: cannot create %s: %s\n", o.out.c_str(), ec.message().c_str());
    return 1;
  }
  constexpr uint32_t kStart = 100000;
  auto owned = std::make_unique<FrameKeeper>(kStart);
  FrameKeeper& backend = *owned;
  plat::SetBackend(std::move(owned));
  plat::App().Reset();
  if (!InstallPictureFolder(o.pictures)) {
    std::fprintf(stderr, "effect: no pictures in %s (give --pictures DIR, the output of `pictures`)\n",
                 o.pictures.c_str());
    return 1;
  }
  ResetGameState();
  InstallAllPorts();
  CreateGameBitmaps();
  DrawFixtureBattle(o);
  if (o.backdrop) {
    BuildBackdrop(o.backdrop);
    ApplyOverlay(0, 0, kScreenWidth, kScreenHeight);
  }
  // A scene that waits for the player (a banner) is answered half a second
  // later, as the idle handler answers a confirm, a few times at most.
  backend.on_starve = [](plat::HeadlessBackend& b) {
    constexpr int kMostAnswers = 20;
    if (b.starve_count() > kMostAnswers) return;
    Session.MenuResult = 1;
    plat::Event key;
    key.vk = 13;
    key.type = plat::EventType::KeyUp;
    key.time = b.Now() + 500;
    b.Schedule(key);
  };
  backend.frames.clear();
  const uint32_t start = backend.Now();
  PlayEffect(Effect(o.effect));

  std::printf("effect %d: %zu frames\n", o.effect, backend.frames.size());
  for (size_t i = 0; i < backend.frames.size(); ++i) {
    std::printf("  #%zu at %d ms\n", i + 1, plat::MsDiff(backend.frames[i].time, start));
  }
  const bool written = WriteContactSheet(o, backend.frames, start);
  ResetAllPorts();
  plat::App().Reset();
  plat::TakeBackend();
  return written ? 0 : 1;
}

RegisterTool reg({"effect", "N --out DIR [--side 0|10] [--page P] [--cell X Y] [--boss K] [--backdrop S] [--pictures DIR]",
                  &Run});

}  // namespace
