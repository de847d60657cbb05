/*
 * Runs the screens of a round and keeps lasting progress in the settings store: best score, acorns
 * and a flag per earned character. During play ShowScore with arguments adds points and acorns and
 * starts the delayed record sequence; at the end ShowGameOverMenu swaps the panels, writes the
 * totals and lets Check4NewCharacter spend acorns. The character panel pairs its slots with
 * characterSprites by index, and a sprite's name identifies its character both in the store and
 * for CharactersCtrl.
 */
#include "hop/menu_manager.h"

#include <algorithm>
#include <cmath>

#include "hop/audio_manager.h"
#include "hop/characters_ctrl.h"
#include "hop/game_manager.h"
#include "platform/animator.h"
#include "platform/engine.h"
#include "platform/ui.h"
#include "shell/button_rule.h"
#include "shell/global_value.h"
#include "shell/names.h"
#include "shell/texts.h"
#include "shell/prefs_extend.h"
#include "shell/service.h"

namespace bg {

const OperationTable& MenuManager::ops() {
  // Operations are found by these strings, so a renamed method must keep its own.
  // "BtnInCharacterPanel" leads to the variant that takes a slot name, and the cast picks the
  // ShowScore without arguments.
  static const OperationTable table{
      op<&MenuManager::BackMain>("BackMain"),
      op<&MenuManager::BackGame>("BackGame"),
      op<&MenuManager::OnReStartPlay>("OnReStartPlay"),
      op<&MenuManager::BtnSound>("BtnSound"),
      op<&MenuManager::BtnCharacterChoose>("BtnCharacterChoose"),
      op<&MenuManager::BtnInCharacterPanelNamed>("BtnInCharacterPanel"),
      op<&MenuManager::BtnNewCharacterSelect>("BtnNewCharacterSelect"),
      op<&MenuManager::BtnClose>("BtnClose"),
      op<&MenuManager::AfterVideoAd>("AfterVideoAd"),
      op<&MenuManager::GetVideoAfter>("GetVideoAfter"),
      op<&MenuManager::GetWatchVideoOnlock>("GetWatchVideoOnlock"),
      op<static_cast<void (MenuManager::*)()>(&MenuManager::ShowScore)>("ShowScore"),
      op<&MenuManager::Check4NewCharacter>("Check4NewCharacter"),
  };
  return table;
}

namespace {

constexpr const char* kAcorns = "acorns";
constexpr const char* kBestScore = "BestScore";
constexpr const char* kIsEarned = "IsEarned";

Ref<Text> textOf(GameObject o) { return o ? o.getComponent<Text>() : nullptr; }

// A text and a number after it.
std::string withNumber(std::string_view text, int number) {
  std::string out(text);
  out += std::to_string(number);
  return out;
}

// The acorn progress: "130/100".
std::string progress(int acorns, int price) {
  std::string out = std::to_string(acorns);
  out += '/';
  out += std::to_string(price);
  return out;
}

void show(GameObject o, bool on) {
  if (o) o.setActive(on);
}

}  // namespace

void MenuManager::awake() {
  if (!instance) instance = this;
  txtScore = textOf(score);
  txtAcornQty = textOf(acornQty);
  txtAcornQtyEnd = textOf(acornQtyEnd);
  txtBestScoreEnd = textOf(bestScoreEnd);
  txtBestScoreGame = textOf(bestScoreGame);
  txtAddedAcorns = textOf(addedAcorns);
  animBestScoreEnd = bestScoreEnd ? bestScoreEnd.getComponent<Animator>() : nullptr;
  if (txtBestScoreEnd) {
    // Kept at full opacity, for ShowGameOverMenu to put back when there is no new record.
    colorBestScoreEnd = txtBestScoreEnd->color;
    colorBestScoreEnd.w = 1.0f;
  }
  characterCtrl = gameObject().getComponent<CharactersCtrl>();
  // Slots are collected in child order, which has to match the order of characterSprites, since
  // refreshSlots pairs them by index.
  chidPanelChar.clear();
  if (panelCharacters)
    for (GameObject c : panelCharacters.children())
      if (c.name().find("Char") != std::string::npos) chidPanelChar.push_back(c);
  if (btnNewCharacter)
    if (GameObject img = btnNewCharacter.findChild("ImgNewCharacter")) imgNewCharacter = img.getComponent<Image>();
  acornsAfterVideoAd = {20, 25, 30, 35, 40, 45};
}

void MenuManager::onDestroy() {
  // A second menu does not replace the first in awake, so its destruction must not clear the first
  // one's entry either.
  if (instance.get() == this) instance = Ref<MenuManager>();
}

void MenuManager::start() {
  SettingsStore& store = engine().store();
  const bool videos = GlobalValue::VideoAppear(store) == 1;
  show(ShopVideoBtn2, videos);
  show(ShopVideoBtn1, videos);
  gameManager = GameManager::instance;
  bestScoreTimesHit = 0;
  gamesCount = 0;
  show(imgBestScore, false);
  show(backButton, true);
  show(tapToJump, true);
  show(addedAcorns, false);
  // The best score as it stood before this round; ShowGameOverMenu compares the stored value with
  // it to tell whether the record was raised.
  lastBestScore = store.getInt(kBestScore, 0);
  setText(txtBestScoreGame, withNumber(texts::in(engine().store(), texts::kBestScoreLabel), lastBestScore));
  ShowScore();
  PanelsActivity(true, false, false);
  if (GameObject camera = find(names::kMainCamera)) service = camera.getComponent<Service>();
  applyButtonRule(*this, RewardButtons{VideoBtn, CommentBtn, 1, 1});
}

void MenuManager::setText(const Ref<Text>& text, const std::string& value) {
  if (text) text->text = value;
}

bool MenuManager::earned(const Sprite& s) const {
  return PrefsExtend::GetBool(engine().store(), kIsEarned + s.name);
}

void MenuManager::ShowScore() {
  setText(txtScore, std::to_string(gameManager ? gameManager->Score : 0));
  setText(txtAcornQty, std::to_string(engine().store().getInt(kAcorns, 0)));
}

// Takes points from circles and acorns alike; an object with "Acorn" in its name also adds one
// saved acorn. With a stored best of 5, going from 4 to 6 points starts the record sequence.
void MenuManager::ShowScore(int addedScore, GameObject obj) {
  if (!gameManager) return;
  gameManager->Score += addedScore;
  setText(txtScore, std::to_string(gameManager->Score));
  SettingsStore& store = engine().store();
  if (store.getInt(kBestScore, 0) < gameManager->Score) startCoroutine(WaitAndShowNewRecord(0.4f));
  if (obj && obj.name().find("Acorn") != std::string::npos) {
    const int acorns = store.getInt(kAcorns, 0) + 1;
    store.setInt(kAcorns, acorns);
    setText(txtAcornQty, std::to_string(acorns));
  }
}

Routine MenuManager::WaitAndShowNewRecord(float waitTime) {
  co_await seconds(waitTime);
  ++bestScoreTimesHit;
  // The score is read after the wait, so points made meanwhile are saved too. Several of these
  // coroutines can be waiting at once; bestScoreTimesHit limits the sound to the first.
  engine().store().setInt(kBestScore, gameManager ? gameManager->Score : 0);
  show(imgBestScore, true);
  if (bestScoreTimesHit == 1)
    if (AudioManager* audio = AudioManager::instance.get()) audio->NewRecord();
  show(bestScoreGame, false);
}

void MenuManager::ShowGameOverMenu() {
  ++gamesCount;
  PanelsActivity(false, true, false);
  show(addedAcorns, false);
  SettingsStore& store = engine().store();
  const int best = store.getInt(kBestScore, 0);
  const int now = gameManager ? gameManager->Score : 0;
  // The larger value is shown because a record still in its 0.4 second wait is not stored yet: a
  // stored 5 and a score of 6 read 6.
  setText(txtBestScoreEnd, withNumber(texts::in(store, texts::kBestScoreLabel), now < best ? best : now));
  // Written before Check4NewCharacter takes the price: 130 saved acorns read "130/100" here
  // although the store then drops to 30.
  setText(txtAcornQtyEnd, progress(store.getInt(kAcorns, 0), priceForOneCharacter));
  if (lastBestScore < best) {
    if (animBestScoreEnd) animBestScoreEnd->setBool(strBestScoreAnim, true);
    lastBestScore = best;
  } else {
    if (animBestScoreEnd) animBestScoreEnd->setEnabled(false);
    if (txtBestScoreEnd) txtBestScoreEnd->color = colorBestScoreEnd;
  }
  Check4NewCharacter();
}

// Index 0 is not sold here. The acorns are read again for each character, so 250 at a price of 100
// unlock two and leave 50, and the button ends up showing the second. The flag's key contains the
// sprite's name, so renaming a sprite loses its unlock.
void MenuManager::Check4NewCharacter() {
  SettingsStore& store = engine().store();
  int unlocked = 0;
  for (std::size_t i = 1; i < characterSprites.size(); ++i) {
    if (store.getInt(kAcorns, 0) < priceForOneCharacter) continue;
    if (earned(characterSprites[i])) continue;
    PrefsExtend::SetBool(store, kIsEarned + characterSprites[i].name, true);
    show(btnNewCharacter, true);
    if (imgNewCharacter) imgNewCharacter->sprite = characterSprites[i];
    store.setInt(kAcorns, store.getInt(kAcorns, 0) - priceForOneCharacter);
    ++unlocked;
  }
  if (unlocked == 0) show(btnNewCharacter, false);
}

// Unlocks the first character not yet earned, at most one per call, without touching the acorns.
// The slots are refreshed at the end so that the character panel shows the change.
void MenuManager::GetWatchVideoOnlock() {
  bool unlocked = false;
  for (std::size_t i = 1; i < characterSprites.size() && !unlocked; ++i) {
    if (earned(characterSprites[i])) continue;
    PrefsExtend::SetBool(engine().store(), kIsEarned + characterSprites[i].name, true);
    show(btnNewCharacter, true);
    if (imgNewCharacter) imgNewCharacter->sprite = characterSprites[i];
    unlocked = true;
  }
  if (!unlocked) show(btnNewCharacter, false);
  refreshSlots();
}

void MenuManager::AfterVideoAd() {
  setText(txtAcornQtyEnd, progress(engine().store().getInt(kAcorns, 0), priceForOneCharacter));
  Check4NewCharacter();
  // A new-character button on screen takes precedence; the added amount appears only without it.
  if (!btnNewCharacter || !btnNewCharacter.activeInHierarchy()) {
    show(addedAcorns, true);
    setText(txtAddedAcorns, withNumber("+", AccornsToAdd));
  }
}

void MenuManager::GetVideoAfter() { Check4NewCharacter(); }

// Runs to the end of the shorter list. Slots of characters not earned keep the picture they had.
void MenuManager::refreshSlots() {
  for (std::size_t i = 0; i < chidPanelChar.size() && i < characterSprites.size(); ++i) {
    if (!earned(characterSprites[i])) continue;
    GameObject slot = chidPanelChar[i];
    if (slot.childCount() > 0) slot.child(0).setActive(false);
    if (auto* image = slot.getComponent<Image>()) {
      image->color = Color(1.0f);
      image->sprite = characterSprites[i];
    }
  }
}

void MenuManager::BtnCharacterChoose() {
  show(ShopVideoBtn, GlobalValue::VideoAppear(engine().store()) == 1);
  PanelsActivity(false, false, true);
  refreshSlots();
}

void MenuManager::BtnInCharacterPanel(GameObject obj) {
  show(addedAcorns, false);
  auto* image = obj ? obj.getComponent<Image>() : nullptr;
  if (!image) return;
  const std::string name = image->sprite.name;
  // A sprite name with "Btn" marks a slot that cannot be chosen, and the panel stays open. No
  // character sprite may therefore have "Btn" in its name.
  if (name.find("Btn") != std::string::npos) return;
  if (characterCtrl) characterCtrl->SetCharacter(name);
  PanelsActivity(false, true, false);
}

void MenuManager::BtnInCharacterPanelNamed(std::string slotName) {
  BtnInCharacterPanel(panelCharacters ? panelCharacters.findChild(slotName) : GameObject());
}

void MenuManager::BtnNewCharacterSelect() {
  if (characterCtrl && imgNewCharacter) characterCtrl->SetCharacter(imgNewCharacter->sprite.name);
}

void MenuManager::BtnClose() { PanelsActivity(false, true, false); }

void MenuManager::BtnSound() {
  // Read before SoundCtrl runs, so the icon is the opposite of the state found here.
  const bool on = PrefsExtend::GetBool(engine().store(), "IsSoundOn");
  if (imgSound) imgSound->sprite = on ? iconSoundOff : iconSoundOn;
  if (AudioManager* audio = AudioManager::instance.get()) audio->SoundCtrl();
}

void MenuManager::BackMain() { engine().scenes().load(names::kHubScene); }
void MenuManager::BackGame() { engine().scenes().load(names::kHopScene); }
// A restart is a full scene load, so whatever must outlive the round has to be in the store.
void MenuManager::OnReStartPlay() { engine().scenes().load(names::kHopScene); }

void MenuManager::PanelsActivity(bool isPanelGamePlayOn, bool isPanelEndOn, bool isPanelCharactersOn) {
  show(panelGamePlay, isPanelGamePlayOn);
  show(panelEnd, isPanelEndOn);
  show(panelCharacters, isPanelCharactersOn);
}

}  // namespace bg
