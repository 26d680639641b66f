#include "assets/catalog.h"

#include <array>
#include <cstdio>
#include <memory>
#include <vector>

namespace qv::assets {

namespace {

constexpr DrawMode B = DrawMode::Blend;
constexpr DrawMode O = DrawMode::Opaque;

constexpr std::array<ListPicture, kListCount> kList{{
    {0, 51, 51, B, "checker-white-bevel"},
    {1, 51, 51, B, "checker-black-bevel"},
    {2, 400, 300, B, "question-panel"},
    {3, 30, 30, B, "die-black-1"},
    {4, 30, 30, B, "die-black-2"},
    {5, 30, 30, B, "die-black-3"},
    {6, 30, 30, B, "die-black-4"},
    {7, 30, 30, B, "die-black-5"},
    {8, 30, 30, B, "die-black-6"},
    {9, 30, 30, B, "die-white-1"},
    {10, 30, 30, B, "die-white-2"},
    {11, 30, 30, B, "die-white-3"},
    {12, 30, 30, B, "die-white-4"},
    {13, 30, 30, B, "die-white-5"},
    {14, 30, 30, B, "die-white-6"},
    {15, 48, 48, O, "cube-blue-2"},
    {16, 48, 48, O, "cube-blue-4"},
    {17, 48, 48, O, "cube-blue-8"},
    {18, 48, 48, O, "cube-blue-16"},
    {19, 48, 48, O, "cube-blue-32"},
    {20, 48, 48, O, "cube-blue-64"},
    {21, 9, 9, B, "dot-blue"},
    {22, 69, 54, O, "count-panel"},
    {23, 69, 54, B, "count-panel-gloss"},
    {24, 281, 19, O, "hint-strip"},
    {25, 149, 54, O, "score-panel"},
    {26, 149, 54, B, "score-panel-gloss"},
    {27, 758, 600, O, "board-blue"},
    {28, 758, 600, O, "board-grey"},
    {29, 51, 51, B, "checker-white-simple"},
    {30, 51, 51, B, "checker-black-simple"},
    {31, 48, 48, O, "cube-grey-2"},
    {32, 48, 48, O, "cube-grey-4"},
    {33, 48, 48, O, "cube-grey-8"},
    {34, 48, 48, O, "cube-grey-16"},
    {35, 48, 48, O, "cube-grey-32"},
    {36, 48, 48, O, "cube-grey-64"},
    {37, 9, 9, B, "dot-grey"},
    {38, 217, 54, O, "name-panel"},
    {39, 758, 600, O, "board-wood"},
    {40, 9, 9, B, "dot-wood"},
    {41, 48, 48, O, "cube-wood-2"},
    {42, 48, 48, O, "cube-wood-4"},
    {43, 48, 48, O, "cube-wood-8"},
    {44, 48, 48, O, "cube-wood-16"},
    {45, 48, 48, O, "cube-wood-32"},
    {46, 48, 48, O, "cube-wood-64"},
    {47, 51, 51, B, "checker-white-marble"},
    {48, 51, 51, B, "checker-black-marble"},
    {49, 281, 19, O, "black-strip"},
    {50, 431, 221, O, "farewell"},
}};

constexpr std::array<ButtonPicture, 25> kButtons{{
    // The toolbar: the large new-game button between two rows of six.
    {"button1", 1, 68, 479, 5, 68, 68, "play triangle"},
    {"button3", 3, 44, 173, 24, 44, 44, "two triangles tip to tip"},
    {"button4", 4, 44, 221, 24, 44, 44, "triangle up"},
    {"button5", 5, 44, 269, 24, 44, 44, "dot"},
    {"button6", 6, 44, 317, 24, 44, 44, "two bars"},
    {"button8", 8, 44, 365, 24, 44, 44, "half-filled circle"},
    {"button7", 7, 44, 413, 24, 44, 44, "triangle left"},
    {"button9", 9, 44, 569, 24, 44, 44, "square"},
    {"button10", 10, 44, 617, 24, 44, 44, "double triangle right"},
    {"button15", 15, 44, 665, 24, 44, 44, "tilde"},
    {"button14", 14, 44, 713, 24, 44, 44, "question mark"},
    {"button13", 13, 44, 761, 24, 44, 44, "bar"},
    {"button2", 2, 44, 809, 24, 44, 44, "cross"},
    // The side buttons left and right of the board.
    {"button16", 16, 42, 67, 140, 46, 49, "house"},
    {"button18", 18, 42, 67, 240, 46, 49, "plus"},
    {"button17", 17, 42, 67, 340, 46, 49, "arrow down"},
    {"button20", 20, 42, 915, 140, 46, 49, "clock"},
    {"button19", 19, 42, 915, 240, 46, 49, "arrow right"},
    {"button21", 21, 42, 915, 340, 46, 49, "bar chart"},
    // Yes (or OK) and No of the question panel; also the OK of the nickname dialog.
    {"button11", 11, 44, -1, -1, 44, 44, "check mark"},
    {"button12", 12, 44, -1, -1, 44, 44, "cross"},
    // The settings, history and statistics screens: the close button at (490, 705) of the
    // settings background, the option rows' buttons and the match size's two buttons.
    {"settings_close", 0, 44, 490, 705, 44, 44, "cross"},
    {"settings_option", 0, 36, -1, -1, 36, 36, "chevron right"},
    {"settings_plus", 0, 36, -1, -1, 36, 36, "plus"},
    {"settings_minus", 0, 36, -1, -1, 36, 36, "minus"},
}};

const std::vector<NamedPicture>& named() {
  static const std::vector<NamedPicture> kNamed = [] {
    std::vector<NamedPicture> v{
        {kBackground.data(), 1024, 768, O},
        {kSplash.data(), 800, 600, O},
        {kSettingsBackground.data(), 1024, 768, O},
        {kDigits.data(), 160, 25, O},
        {kAppIcon.data(), 256, 256, B},
    };
    for (const ButtonPicture& b : kButtons) {
      v.push_back({b.name, kButtonStates * b.face, b.face, B});
    }
    return v;
  }();
  return kNamed;
}

}  // namespace

std::span<const ListPicture> pictureList() {
  return kList;
}

std::string listFileName(int index) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "list_%02d.png", index);
  return buf;
}

std::span<const ButtonPicture> buttonPictures() {
  return kButtons;
}

const ButtonPicture* findButton(int button) {
  if (button <= 0) return nullptr;
  for (const ButtonPicture& b : kButtons) {
    if (b.button == button) return &b;
  }
  return nullptr;
}

std::span<const NamedPicture> namedPictures() {
  return named();
}

const NamedPicture* findPicture(std::string_view name) {
  for (const NamedPicture& p : named()) {
    if (name == p.name) return &p;
  }
  return nullptr;
}

platform::PictureList placeholderPictures() {
  platform::PictureList list;
  list.reserve(kList.size());
  for (const ListPicture& p : kList) {
    // A colour of its own for every item, so a test can tell which one a layer shows.
    const auto i = static_cast<std::uint32_t>(p.index);
    const std::uint32_t rgb =
        ((i * 97u + 40u) % 256u) << 16 | ((i * 53u + 90u) % 256u) << 8 | ((i * 29u + 140u) % 256u);
    const std::uint32_t alpha = p.mode == DrawMode::Blend ? 0x40000000u : 0xFF000000u;
    list.push_back(
        {std::make_shared<const platform::Image>(p.width, p.height, alpha | rgb), p.mode});
  }
  return list;
}

}  // namespace qv::assets
