#include "forms/gamewindow.h"

#include <cstdlib>

#include "assets/pictures.h"
#include "game/commands.h"
#include "game/screens.h"
#include "game/turn.h"
#include "scene/panels.h"
#include "assets/waves.h"

namespace qv::forms {

namespace {

// Places of the question panel's buttons in Panel1: OK alone, or Yes and No side by side.
constexpr int kOkLeft = 33, kYesLeft = 5, kNoLeft = 61;
constexpr int kQuestionButtonSize = 44;

RoundButton* makeButton(int n, QWidget* parent) {
  const assets::ButtonPicture* b = assets::findButton(n);
  if (!b) return nullptr;
  auto* w = new RoundButton(assets::loadPicture(b->name), b->face, QSize(b->boxW, b->boxH), parent);
  w->hide();
  return w;
}

}  // namespace

GameWindow::GameWindow(platform::qt::QtPlatform& pf) : parent_(&pf.mainWindow()) {
  background_ = new PictureWidget(assets::loadPicture(assets::kBackground), parent_);
  background_->hide();
  splash_ = new PictureWidget(assets::loadPicture(assets::kSplash), parent_);
  splash_->hide();
  gauge_ = new Gauge(parent_);
  gauge_->resize(kGaugeWidth, kGaugeHeight);
  gauge_->hide();

  for (int n : kToolbarButtons) buttons_[n] = makeButton(n, parent_);

  // Panel1 only holds its buttons; it is as high as they are, so none of them is cut.
  panel1_ = new QWidget(parent_);
  panel1_->setAttribute(Qt::WA_NoSystemBackground);
  panel1_->resize(kPanel1Width, kQuestionButtonSize);
  panel1_->hide();
  for (int n : {11, 12}) {
    buttons_[n] = makeButton(n, panel1_);
    buttons_[n]->move(n == 11 ? kYesLeft : kNoLeft, 0);
  }

  settings_ = new SettingsScreen(parent_);
  statistics_ = new StatisticsScreen(parent_);
  history_ = new HistoryScreen(parent_);
  nickname_ = new NicknameDialog(parent_);
}

GameWindow::~GameWindow() {
  // The controls go before the game they call into.
  for (auto& [n, b] : buttons_)
    if (b && b->parentWidget() == parent_) delete b;
  delete nickname_;
  delete history_;
  delete statistics_;
  delete settings_;
  delete panel1_;
  delete gauge_;
  delete splash_;
  delete background_;
}

void GameWindow::attach(Game& g) {
  for (auto& [n, b] : buttons_) {
    if (!b) continue;
    const int button = n;
    QObject::connect(b, &QAbstractButton::clicked, b, [&g, button] { pressbutton(g, button); });
    const std::string name = buttonname(n);
    b->setEnterHandler([&g, name] { hoverhint(g, name); });
  }
  background_->setMoveHandler([&g] { hoverhint(g, "Image1"); });
  settings_->attach(g);
  QObject::connect(statistics_->closeButton(), &QAbstractButton::clicked, statistics_,
                   [&g] { statisticsform::SpeedButtonRound11Click(g); });
  QObject::connect(history_->closeButton(), &QAbstractButton::clicked, history_,
                   [&g] { historyform::SpeedButtonRound11Click(g); });
  nickname_->attach(g);
}

void GameWindow::stack() {
  background_->lower();
  panel1_->raise();
  splash_->raise();
  gauge_->raise();
}

QWidget* GameWindow::control(const std::string& name) const {
  if (name == "Image1") return background_;
  if (name == "Image2") return splash_;
  if (name == "Gauge1") return gauge_;
  if (name == "Panel1") return panel1_;
  // The screens are placed by their pages (the nickname dialog by itself).
  if (name == "Form2") return settings_->page();
  if (name == "Form3") return statistics_->page();
  if (name == "Form4") return history_->page();
  if (name == "Form5") return nickname_;
  const std::string prefix = "SpeedButtonRound";
  if (name.starts_with(prefix)) return button(std::atoi(name.c_str() + prefix.size()));
  return nullptr;
}

RoundButton* GameWindow::button(int n) const {
  const auto it = buttons_.find(n);
  return it == buttons_.end() ? nullptr : it->second;
}

void GameWindow::showQuestionButtons(int buttons) {
  RoundButton* yes = button(11);
  RoundButton* no = button(12);
  if (buttons == 1) {
    yes->move(kOkLeft, 0);
    no->hide();
  } else {
    yes->move(kYesLeft, 0);
    no->show();
  }
  yes->show();
  panel1_->raise();
  panel1_->show();
  // A screen shown over the game screen stays over the question panel.
  for (int n : {2, 3, 4, 5})
    if (form(n)->isVisible()) form(n)->raise();
}

QWidget* GameWindow::form(int n) const {
  switch (n) {
    case kSettingsForm:
      return settings_;
    case kStatisticsForm:
      return statistics_;
    case kHistoryForm:
      return history_;
    case kNicknameForm:
      return nickname_;
    default:
      return nullptr;
  }
}

void GameWindow::fillForm(const Game& g, int n) {
  switch (n) {
    case kSettingsForm:
      settings_->fill(g);
      break;
    case kStatisticsForm:
      statistics_->fill(g);
      break;
    case kHistoryForm:
      history_->fill(g);
      break;
    default:
      break;
  }
}

void GameWindow::showForm(const Game& g, int n) {
  fillForm(g, n);
  if (n == kNicknameForm) {
    nickname_->open(g);
    return;
  }
  if (auto* s = dynamic_cast<Screen*>(form(n))) s->bringUp();
}

void GameWindow::hideQuestionButtons() {
  panel1_->hide();
}

// ---- WindowHooks ----

void WindowHooks::loadsounds(platform::Platform& pf) {
  SoundBank::Waves waves;
  for (int p = 1; p <= kSoundPlayers; ++p)
    waves[static_cast<std::size_t>(p - 1)] = assets::loadWave(p);
  bank_ = std::make_unique<SoundBank>(pf, waves);
  sounds = bank_.get();
}

void WindowHooks::placecontrol(Game&, const std::string& name, int x, int y) {
  if (QWidget* w = w_.control(name)) w->move(x, y);
}

void WindowHooks::showcontrol(Game&, const std::string& name, bool visible) {
  if (name.starts_with("Form")) {
    if (QWidget* f = w_.form(std::atoi(name.c_str() + 4))) {
      if (visible)
        f->show();
      else
        f->hide();
      if (!visible && f->parentWidget()) f->parentWidget()->setFocus();  // keys to the window
    }
    return;
  }
  if (QWidget* w = w_.control(name)) w->setVisible(visible);
}

void WindowHooks::setprogress(Game&, int percent) {
  w_.gauge().setProgress(percent);
}

void WindowHooks::showquestionbuttons(Game&, int buttons) {
  w_.showQuestionButtons(buttons);
}

void WindowHooks::hidequestionbuttons(Game&) {
  w_.hideQuestionButtons();
}

void WindowHooks::showform(Game& g, int form) {
  w_.showForm(g, form);
}

void WindowHooks::refreshform(Game& g, int form) {
  w_.fillForm(g, form);
}

void WindowHooks::hidegamescreen(Game& g) {
  FormHooks::hidegamescreen(g);
  // The farewell shows on the game screen: a screen over it goes first (the program ends).
  for (int n : {kSettingsForm, kStatisticsForm, kHistoryForm, kNicknameForm})
    showcontrol(g, formname(n), false);
  g.screens.SettingsShown = g.screens.StatisticsShown = g.screens.HistoryShown = false;
  g.screens.NicknameOpen = false;
}

void WindowHooks::addhistoryrow(Game& g) {
  if (g.screens.HistoryShown) w_.fillForm(g, kHistoryForm);
}

}  // namespace qv::forms
