// The bridge's creation, its requests to the host and the switch answers.
// Rewards: service_rewards.cpp; panels found by name: service_wiring.cpp;
// the back key: game_exit.cpp.
#include "shell/names.h"
#include "shell/service.h"

#include "platform/engine.h"
#include "shell/global_value.h"

namespace bg {

// The table is built on the first call and shared by every later one. A method can be looked up
// here only under a name listed below.
const OperationTable& Service::ops() {
  static const OperationTable table{
      op<&Service::CallVideo>("CallVideo"),
      op<&Service::CallComment>("CallComment"),
      op<&Service::CallVideoAppeared>("CallVideoAppeared"),
      op<&Service::CallCommentAppeared>("CallCommentAppeared"),
      op<&Service::CallShowAds>("CallShowAds"),
      op<&Service::CallCheckAgain>("CallCheckAgain"),
      op<&Service::CallGetNoTest_BL>("CallGetNoTest_BL"),
      op<&Service::CallShowAdsLevel>("CallShowAdsLevel"),
      op<&Service::CallInMenu>("CallInMenu"),
      op<&Service::CallInGame>("CallInGame"),
      op<&Service::CallShowToast>("CallShowToast"),
      op<&Service::OpenMoreGame>("OpenMoreGame"),
      op<&Service::OpenInfo>("OpenInfo"),
      op<&Service::GameExit>("GameExit"),
      op<&Service::GetVideoCallback>("GetVideoCallback"),
      op<&Service::GetCmCallback>("GetCmCallback"),
      op<&Service::GetValueOfVideoCallback>("GetValueOfVideoCallback"),
      op<&Service::GetValueOfCommentCallback>("GetValueOfCommentCallback"),
      op<&Service::GetPercentCallback>("GetPercentCallback"),
      op<&Service::GetShowAdsLevel>("GetShowAdsLevel"),
  };
  return table;
}

void Service::awake() {
  GlobalValue::LoadTheRecordNumber(engine().store(), engine().log());
  // Undoes a pause left by the previous scene.
  engine().time().setTimeScale(1.0f);
  // The record load and the time scale reset stand above this return, so they happen with the
  // switch set too; only the two button requests are left out.
  if (EditorMode) return;
  CallVideoAppeared();
  CallCommentAppeared();
}

// The number is stored before the host is called, so an answer finds it however soon it comes.
// There is one slot: CallVideo(1) followed by CallVideo(7) leaves 7, and the next "true" credits 7
// and puts kNoOrder back.
void Service::CallVideo(int num) {
  order_num1 = num;
  engine().host().call("show_Inter_Video_Ad", order_num1);
}

// The rating has a slot of its own, so a video and a rating can be pending together without mixing
// up their rewards. A "false" answer leaves the number in place.
void Service::CallComment(int num) {
  order_num2 = num;
  engine().host().call("show_Cm_Dialog", order_num2);
}

void Service::CallVideoAppeared() { engine().host().call("get_Show_Video_Button"); }
void Service::CallCommentAppeared() { engine().host().call("get_Show_Cm_Button"); }
void Service::CallShowAds() { engine().host().call("show_Inter_Ad"); }
void Service::CallCheckAgain() { engine().host().call("checkSendFlag_Again"); }
void Service::CallGetNoTest_BL() { engine().host().call("get_NoTest_BL"); }
void Service::CallShowAdsLevel() { engine().host().call("get_Show_Ad_Level"); }
void Service::CallInMenu() { engine().host().call("in_Maps_Screen"); }
void Service::CallInGame() { engine().host().call("in_Game_Screen"); }
void Service::CallShowToast(std::string str0) { engine().host().call("showToast", std::move(str0)); }
void Service::OpenMoreGame() { engine().host().call("ZQ_MoreGame"); }

// The canvas is looked up among active objects, but its child is found even while hidden, which is
// what lets this show it. If either is missing, nothing happens.
void Service::OpenInfo() {
  GameObject canvas = find(names::kCanvas);
  GameObject info = canvas ? canvas.findChild("Information") : GameObject();
  if (info) info.setActive(true);
}

namespace {

// A switch answer: a whole 32-bit decimal, or nothing changes.
template <class Write>
void takeIntAnswer(Service& s, std::string_view callback, std::string_view text, Write write) {
  // The test below is on the optional and not on the number, so an answer of 0 is stored like any
  // other, while refused text leaves the earlier value standing.
  std::optional<int> value = parseInt(text);
  if (!value) {
    s.engine().log().warningf("bridge: {}({}) is not a whole 32-bit decimal; ignored", callback, quotedExcerpt(text));
    return;
  }
  // The number's range is not checked: "7" is stored as 7, which the button rule, asking for
  // exactly 1, treats as hidden.
  write(s.engine().store(), *value);
}

}  // namespace

// The setter passed along decides where the answer is stored; the name in quotes serves only the
// warning.
void Service::GetValueOfVideoCallback(std::string str) {
  takeIntAnswer(*this, "GetValueOfVideoCallback", str, GlobalValue::setVideoAppear);
}
void Service::GetValueOfCommentCallback(std::string str) {
  takeIntAnswer(*this, "GetValueOfCommentCallback", str, GlobalValue::setCommentAppear);
}
void Service::GetPercentCallback(std::string str) {
  takeIntAnswer(*this, "GetPercentCallback", str, GlobalValue::setGetNoTest_BL);
}
// awake() asks for neither this number nor the one GetPercentCallback takes; CallShowAdsLevel and
// CallGetNoTest_BL request them.
void Service::GetShowAdsLevel(std::string str) {
  takeIntAnswer(*this, "GetShowAdsLevel", str, GlobalValue::setGetShowAdsLevel);
}

}  // namespace bg
