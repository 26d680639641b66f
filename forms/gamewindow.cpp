#include "forms/gamewindow.h"

#include <QTimer>
#include <cstdlib>

#include "assets/pictures.h"
#include "game/commands.h"
#include "game/turn.h"
#include "scene/panels.h"

namespace qv::forms {

namespace {

// Places of the question panel's buttons in Panel1: OK alone, or Yes and No side by side.
constexpr int kOkLeft = 33, kYesLeft = 5, kNoLeft = 61;
constexpr int kQuestionButtonSize = 44;

// The picture of that name drawn for the scale it is shown at.
SharperPicture sharper(std::string_view name) {
  return [file = std::string(name) + ".png"](double k) { return assets::loadPictureFor(file, k); };
}

RoundButton* makeButton(int n, QWidget* parent, platform::qt::Stage* stage) {
  const assets::ButtonPicture* b = assets::findButton(n);
  if (!b) return nullptr;
  auto* w = new RoundButton(assets::loadPicture(b->name), b->face, QSize(b->boxW, b->boxH), parent);
  w->setStage(stage, sharper(b->name));
  w->hide();
  return w;
}

}  // namespace

GameWindow::GameWindow(platform::qt::QtPlatform& pf)
    : parent_(&pf.mainWindow()), stage_(&pf.stage()) {
  background_ = new PictureWidget(assets::loadPicture(assets::kBackground), parent_);
  background_->setStage(stage_, sharper(assets::kBackground));
  background_->hide();
  splash_ = new PictureWidget(assets::loadPicture(assets::kSplash), parent_);
  splash_->setStage(stage_, sharper(assets::kSplash));
  splash_->hide();
  gauge_ = new Gauge(parent_);
  gauge_->setStage(stage_);
  gauge_->resize(kGaugeWidth, kGaugeHeight);
  gauge_->hide();

  for (int n : kToolbarButtons) buttons_[n] = makeButton(n, parent_, stage_);

  // Panel1 only holds its buttons; it is as high as they are, so none of them is cut.
  panel1_ = new QWidget(parent_);
  panel1_->setAttribute(Qt::WA_NoSystemBackground);
  panel1_->resize(kPanel1Width, kQuestionButtonSize);
  panel1_->hide();
  for (int n : {11, 12}) {
    buttons_[n] = makeButton(n, panel1_, stage_);
    place(buttons_[n], n == 11 ? kYesLeft : kNoLeft, 0);
  }
}

void GameWindow::place(QWidget* w, int x, int y) {
  if (!w) return;
  const std::optional<QRect> placed = stage_->placeOf(w);
  stage_->place(w, QRect(QPoint(x, y), placed ? placed->size() : w->size()));
}

GameWindow::~GameWindow() {
  // The controls go before the game they call into.
  for (auto& [n, b] : buttons_)
    if (b && b->parentWidget() == parent_) delete b;
  delete panel1_;
  delete gauge_;
  delete splash_;
  delete background_;
}

void GameWindow::attach(Game& g) {
  for (auto& [n, b] : buttons_) {
    if (!b) continue;
    const int button = n;
    QObject::connect(b, &QAbstractButton::clicked, b, [&g, button] { clickbutton(g, button); });
    const std::string name = buttonname(n);
    b->setEnterHandler([&g, name] { hoverhint(g, name); });
  }
  background_->setMoveHandler([&g] { hoverhint(g, "Image1"); });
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
    place(yes, kOkLeft, 0);
    no->hide();
  } else {
    place(yes, kYesLeft, 0);
    no->show();
  }
  yes->show();
  panel1_->raise();
  panel1_->show();
}

void GameWindow::hideQuestionButtons() {
  panel1_->hide();
}

void usesharperpictures(platform::qt::QtPlatform& pf) {
  pf.setPictureSources(
      {[](int index, double k) { return assets::loadPictureFor(assets::listFileName(index), k); },
       [](const std::string& name, double k) { return assets::loadPictureFor(name + ".png", k); }});
  const auto warm = [&pf] {
    QTimer::singleShot(100, &pf.mainWindow(), [&pf] {
      for (const assets::ListPicture& p : assets::pictureList())
        assets::loadPictureFor(assets::listFileName(p.index), pf.stage().deviceScale());
    });
  };
  warm();
  pf.stage().addListener(&pf, warm);
}

// ---- WindowHooks ----

void WindowHooks::placecontrol(Game&, const std::string& name, int x, int y) {
  w_.place(w_.control(name), x, y);
}

void WindowHooks::showcontrol(Game&, const std::string& name, bool visible) {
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

}  // namespace qv::forms
