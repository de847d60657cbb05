/*
 * Answers a few host calls with fixed texts, sent through the channel before call() returns; other
 * methods get no answer here.
 */
#include "app/scripted_host.h"

#include <string>

namespace bg {

void ScriptedHost::call(const HostCall& call, HostChannel& channel) {
  // Comes first, so this mode overrides autoAnswers and the two button queries.
  if (recorded) return;
  if (call.method == "get_Show_Video_Button") channel.answer("GetValueOfVideoCallback", std::to_string(video));
  else if (call.method == "get_Show_Cm_Button") channel.answer("GetValueOfCommentCallback", std::to_string(rating));
  else if (autoAnswers && call.method == "show_Inter_Video_Ad") channel.answer("GetVideoCallback", "true");
  else if (autoAnswers && call.method == "show_Cm_Dialog") channel.answer("GetCmCallback", "true");
}

}  // namespace bg
