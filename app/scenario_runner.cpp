/*
 * Plays a parsed scenario against an engine and writes what happens as JSON lines. Commands run in
 * order, and those that need time advance the engine through one frame loop, which also watches
 * for stalls. Hooks on the log, the host and the scene loader print events as they occur and keep
 * what later expectations look up. An unmet expectation is noted and the run goes on; a command
 * that cannot be carried out ends it. The last line carries the status, and that is also what the
 * caller gets back.
 */
#include "app/scenario_runner.h"

#include <fmt/format.h>

#include <cmath>
#include <deque>

#include "app/json.h"
#include "app/scripted_host.h"
#include "platform/engine.h"
#include "platform/physics/physics3d.h"
#include "platform/ui.h"
#include "platform/world.h"

namespace bg {

namespace {

using Kind = ScenarioCommand::Kind;

// Integers stay bare and texts are quoted, so the arguments 1 and "ad" print as [1,"ad"].
std::string hostArgsJson(const std::vector<HostArg>& args) {
  std::vector<std::string> items;
  for (const HostArg& a : args)
    items.push_back(std::holds_alternative<int>(a) ? std::to_string(std::get<int>(a)) : jsonString(std::get<std::string>(a)));
  return jsonArray(items);
}

std::string vecJson(glm::vec3 v) {
  return fmt::format("[{},{},{}]", jsonNumber(v.x), jsonNumber(v.y), jsonNumber(v.z));
}

// Reference pixels (720 x 1280, origin bottom left) to this screen's pixels.
glm::vec2 toScreen(const Screen& screen, float x, float y) {
  // Scales each axis by itself: on a 360 x 640 screen the reference point 360,640 lands on
  // 180,320.
  return {x * float(screen.width()) / float(Screen::kReferenceWidth),
          y * float(screen.height()) / float(Screen::kReferenceHeight)};
}

// Frame lengths from the script's "times" lines, in order; the fixed length
// once they run out.
class ScriptClock final : public Clock {
 public:
  ScriptClock(std::deque<std::pair<double, long long>>& lengths, double fallback)
      : lengths_(lengths), fallback_(fallback) {}
  double nextFrame() override {
    if (lengths_.empty()) return fallback_;
    // A reference, so the countdown below changes the queue itself. The length is copied out
    // before the pop destroys its entry. With an entry of 0.016 s for 2 frames, the first call
    // leaves 1 and the second removes it. Counts must start at 1 or more, since only reaching
    // exactly 0 removes an entry.
    auto& [seconds, frames] = lengths_.front();
    const double out = seconds;
    if (--frames == 0) lengths_.pop_front();
    return out;
  }

 private:
  // The runner's own queue, not a copy: later "times" lines add to it while this clock is in use.
  // The clock must therefore not be asked for a frame once the runner is gone.
  std::deque<std::pair<double, long long>>& lengths_;
  double fallback_;
};

// Lines that only look at the state the run has reached.
bool checksTheEnd(Kind k) {
  // A new kind of expectation has to be listed here too, or it is skipped without a word after a
  // quit.
  switch (k) {
    case Kind::Dump:
    case Kind::ExpectScene:
    case Kind::ExpectStore:
    case Kind::ExpectMissing:
    case Kind::ExpectActive:
    case Kind::ExpectText:
    case Kind::ExpectHost:
    case Kind::ExpectCount:
    case Kind::ExpectLog:
    case Kind::ExpectGravity:
      return true;
    default:
      return false;
  }
}

}  // namespace

// The three hooks set here capture this runner, so it must stay where it is in memory and be
// destroyed before the engine.
ScenarioRunner::ScenarioRunner(Engine& engine, ScriptedHost& host, std::ostream& out, double frameSeconds,
                               bool recordHostCalls)
    : engine_(engine), host_(host), out_(out), frameSeconds_(frameSeconds), recordHostCalls_(recordHostCalls) {
  engine_.log().setSink([this](LogLevel level, std::string_view text) {
    // The text is only a view, so it is copied to be there for ExpectLog later.
    logLines_.emplace_back(text);
    print(JsonObject().add("frame", engine_.frameCount()).add("event", "log").add("level", levelName(level)).add("text", text).str());
  });
  engine_.host().onCall = [this](const HostCall& call) {
    // Calls are kept only when asked for, so a long run without host expectations does not pile
    // them up. The event line below is printed either way.
    if (recordHostCalls_) {
      ++hostCallCounts_[call.method];
      std::vector<std::string> args;
      for (const HostArg& arg : call.args) args.push_back(hostArgText(arg));
      // Arguments are kept as text because the script's words, which ExpectHost compares them
      // with, are text.
      hostCallsSeen_.emplace(call.method, std::move(args));
    }
    print(JsonObject()
              .add("frame", engine_.frameCount())
              .add("event", "host")
              .add("method", call.method)
              .addRaw("args", hostArgsJson(call.args))
              .str());
  };
  engine_.scenes().onLoaded = [this](const std::string& name, int index) {
    print(JsonObject().add("frame", engine_.frameCount()).add("event", "scene").add("name", name).add("index", index).str());
  };
}

ScenarioRunner::~ScenarioRunner() {
  // The script clock reads lengths_, which dies with this object, so a fixed clock takes its place
  // first.
  if (scriptClock_) engine_.setClock(std::make_unique<FixedClock>(frameSeconds_));
  engine_.log().setSink(nullptr);
  engine_.host().onCall = nullptr;
  engine_.scenes().onLoaded = nullptr;
}

// Each line goes out at once: a run that crashes or is killed keeps every
// event up to that moment (a bug report, a soak's count of frames).
void ScenarioRunner::print(const std::string& json) {
  out_ << json << '\n';
  out_.flush();
}

std::string ScenarioRunner::eventHead(const char* event) const {
  return JsonObject().add("frame", engine_.frameCount()).add("event", event).str();
}

void ScenarioRunner::printEnd(int status) {
  print(JsonObject().add("frame", engine_.frameCount()).add("event", "end").add("status", status).str());
  out_.flush();
}

// Only prints. The run ends because the caller then returns false from execute, or returns kError
// itself.
void ScenarioRunner::error(int line, const std::string& message) {
  print(JsonObject().add("frame", engine_.frameCount()).add("event", "error").add("line", line).add("message", message).str());
}

// Marks the run as failed but does not stop it, so one run can report several unmet expectations.
void ScenarioRunner::fail(const ScenarioCommand& c, const std::string& expected, const std::string& actual) {
  failed_ = true;
  print(JsonObject()
            .add("frame", engine_.frameCount())
            .add("event", "failed")
            .add("line", c.line)
            .add("expected", expected)
            .add("actual", actual)
            .str());
}

int ScenarioRunner::reportErrors(const Scenario& scenario) {
  for (const ScenarioError& e : scenario.errors) error(e.line, e.message);
  printEnd(kError);
  return kError;
}

void ScenarioRunner::frames(long long n) {
  // The quit request is looked at before each frame: a frame that asks to quit is finished, and
  // the rest of n is dropped. Zero or a negative n runs nothing.
  for (long long i = 0; i < n && !engine_.quitRequested(); ++i) {
    engine_.frame();
    if (!stallWatch_) continue;
    if (auto stall = stallWatch_->afterFrame(engine_)) {
      // A stall fails the run without ending it; the remaining frames still run.
      failed_ = true;
      print(JsonObject()
                .add("frame", engine_.frameCount())
                .add("event", "stall")
                .add("scene", stall->scene)
                .add("seconds", static_cast<long long>(std::lround(stall->seconds)))
                .str());
    }
  }
}

void ScenarioRunner::runFrames(long long n) { frames(n); }

int ScenarioRunner::run(const Scenario& scenario) {
  if (!scenario.errors.empty()) return reportErrors(scenario);
  // The first command that returns false ends the run with kError, even if expectations had failed
  // before it.
  for (const ScenarioCommand& c : scenario.commands) {
    if (!execute(c)) {
      printEnd(kError);
      return kError;
    }
  }
  int status = failed_ ? kFailed : kOk;
  printEnd(status);
  return status;
}

// Finds the one object a script line names. A bare name is looked up in the whole world; with a
// slash, the first part must be a top object and the rest is a path below it. "Canvas/Panel/Play"
// looks for "Canvas" among the roots, then for "Panel/Play" under it. On failure it prints the
// error and returns an empty object, which callers must test.
GameObject ScenarioRunner::resolve(const ScenarioCommand& c, const std::string& path) {
  World& w = engine_.world();
  std::size_t slash = path.find('/');
  // Without a slash the position is npos, and substr then gives the whole path.
  std::string top = path.substr(0, slash);
  std::vector<GameObject> matches;
  if (slash == std::string::npos) {
    matches = w.findAllByName(top, true);
  } else {
    for (GameObject r : w.roots())
      if (r.name() == top) matches.push_back(r);
  }
  if (matches.empty()) {
    error(c.line, fmt::format("no object \"{}\" in scene \"{}\"", top, engine_.scenes().activeName()));
    return {};
  }
  // Two objects of the same name are an error, not a pick of the first, so a script does not
  // depend on the order of objects.
  if (matches.size() > 1) {
    error(c.line, fmt::format("\"{}\" names {} objects; give a path from a top object", top, matches.size()));
    return {};
  }
  if (slash == std::string::npos) return matches[0];
  GameObject found = matches[0].findChild(std::string_view(path).substr(slash + 1));
  if (!found) error(c.line, fmt::format("no object at path \"{}\"", path));
  return found;
}

std::string ScenarioRunner::storeJson() const {
  std::string out = "{";
  bool first = true;
  // The final branch takes whatever is neither int nor float to be a string. Another value type
  // would need its own branch, since std::get throws on a mismatch.
  for (const auto& [key, value] : engine_.store().values()) {
    if (!first) out += ',';
    first = false;
    out += jsonString(key) + ":";
    if (auto* i = std::get_if<int>(&value)) out += std::to_string(*i);
    else if (auto* f = std::get_if<float>(&value)) out += jsonNumber(*f);
    else out += jsonString(std::get<std::string>(value));
  }
  return out + "}";
}

// The flag chooses detail, not descent. With deep set, one object is shown with its transform, its
// text and only the names of its children. Without it, the whole tree below is written out by
// recursion, with little about each object.
std::string ScenarioRunner::objectJson(GameObject o, bool deep) const {
  JsonObject j;
  j.add("name", o.name()).add("active", o.activeSelf());
  std::vector<std::string> types, names, trees;
  for (Component* comp : o.components()) types.push_back(jsonString(comp->typeName()));
  for (GameObject child : o.children()) {
    names.push_back(jsonString(child.name()));
    if (!deep) trees.push_back(objectJson(child, false));
  }
  const std::string comps = jsonArray(types);
  if (deep) {
    j.add("tag", o.tag())
        .add("activeInHierarchy", o.activeInHierarchy())
        .addRaw("position", vecJson(o.position()))
        .addRaw("localPosition", vecJson(o.localPosition()))
        .addRaw("eulerAngles", vecJson(o.eulerAngles()))
        .addRaw("localScale", vecJson(o.localScale()))
        .addRaw("components", comps);
    if (auto* text = o.getComponent<Text>()) j.add("text", text->text);
    j.addRaw("children", jsonArray(names));
  } else {
    // Empty lists are left out here, which keeps the dump of a whole scene short.
    if (!types.empty()) j.addRaw("components", comps);
    if (!trees.empty()) j.addRaw("children", jsonArray(trees));
  }
  return j.str();
}

// Moves on to an absolute frame number: with 40 frames run, frame 100 runs 60 more and frame 40
// runs none. A frame already behind is an error, because time cannot go back. A quit on the way
// stops it early and still counts as success.
bool ScenarioRunner::runUntil(const ScenarioCommand& c, long long frame) {
  if (engine_.frameCount() > frame) {
    error(c.line, fmt::format("frame {} has passed: {} frames have run", frame, engine_.frameCount()));
    return false;
  }
  frames(frame - engine_.frameCount());
  return true;
}

// Returns false only for an error that must end the run. An unmet expectation goes through fail
// and returns true.
bool ScenarioRunner::execute(const ScenarioCommand& c) {
  const auto& a = c.args;
  Input& input = engine_.input();
  // A negative atFrame means the line names no frame and acts at once.
  if (c.atFrame >= 0 && !runUntil(c, c.atFrame)) return false;
  // After a quit no frame runs and nothing acts, but what the script expects
  // of the end is still checked: an expectation never passes unseen.
  if (engine_.quitRequested() && !checksTheEnd(c.kind)) return true;
  switch (c.kind) {
    case Kind::Seed:
      engine_.random().reseed(std::uint64_t(c.count));
      return true;
    case Kind::Host:
      // Negative means the line did not mention this switch, so the host keeps its value.
      if (c.hostVideo >= 0) host_.video = c.hostVideo;
      if (c.hostRating >= 0) host_.rating = c.hostRating;
      if (c.hostAuto >= 0) {
        // One setting drives two flags: 1 turns on automatic answers, 2 recorded ones, and 0
        // clears both.
        host_.autoAnswers = c.hostAuto == 1;
        host_.recorded = c.hostAuto == 2;
      }
      return true;
    case Kind::Load: {
      bool ok = c.byIndex ? engine_.scenes().load(int(c.count)) : engine_.scenes().load(a[0]);
      if (!ok) {
        error(c.line, c.byIndex ? fmt::format("no scene has build index {}", c.count)
                                : fmt::format("no scene named \"{}\"", a[0]));
        return false;
      }
      frames(1);
      return true;
    }
    case Kind::Frames:
      frames(c.count);
      return true;
    case Kind::Seconds:
      // Rounds instead of cutting off, as the division may fall just short of a whole number: 0.5
      // s at 1/60 s a frame is 30 frames. The fixed length is used even when "times" lines have
      // set other ones.
      frames(std::llround(c.number / frameSeconds_));
      return true;
    case Kind::Tap: {
      glm::vec2 p = toScreen(engine_.screen(), c.x, c.y);
      // Press and release go into separate frames, so a tap takes two.
      input.queue({InputEvent::Kind::PointerDown, 0, p});
      frames(1);
      input.queue({InputEvent::Kind::PointerUp, 0, p});
      frames(1);
      return true;
    }
    case Kind::Down:
      input.queue({InputEvent::Kind::PointerDown, 0, toScreen(engine_.screen(), c.x, c.y)});
      frames(1);
      return true;
    case Kind::Move:
      input.queue({InputEvent::Kind::PointerMove, 0, toScreen(engine_.screen(), c.x, c.y)});
      frames(1);
      return true;
    case Kind::Up:
      // The release happens where the pointer last was, so the script gives no position.
      input.queue({InputEvent::Kind::PointerUp, 0, input.pointerPosition()});
      frames(1);
      return true;
    case Kind::Key: {
      // The name must be one that keyFromName knows, because the result is used without a test.
      Key k = *keyFromName(a[0]);
      input.queue({InputEvent::Kind::KeyDown, 0, {}, k});
      frames(1);
      // Queued with no frame after it, so the release is picked up by whichever frame runs next.
      input.queue({InputEvent::Kind::KeyUp, 0, {}, k});
      return true;
    }
    case Kind::Back:
      engine_.host().backKey();
      frames(1);
      return true;
    case Kind::Click: {
      GameObject o = resolve(c, a[0]);
      // A missing object ends the run, while a missing or unpressable button only fails the
      // expectation and still runs the frame below.
      if (!o) return false;
      auto* button = o.getComponent<Button>();
      if (!button) {
        fail(c, fmt::format("a button at \"{}\"", a[0]), "no button");
      } else if (!button->pressable()) {
        // Asks about the hierarchy, so a button under a switched-off parent is reported as
        // inactive too.
        fail(c, fmt::format("a pressable button at \"{}\"", a[0]),
             !o.activeInHierarchy() ? "inactive" : "not interactable");
      } else {
        // Presses the component directly, with no pointer event queued.
        button->press();
      }
      frames(1);
      return true;
    }
    case Kind::Send: {
      GameObject o = resolve(c, a[0]);
      if (!o) return false;
      // The third word is optional; without it the operation gets an empty argument.
      Arg arg = a.size() > 2 ? Arg{a[2]} : Arg{};
      if (!o.sendMessage(a[1], arg)) {
        error(c.line, fmt::format("\"{}\" has no operation {}", a[0], a[1]));
        return false;
      }
      frames(1);
      return true;
    }
    case Kind::Answer:
      // The host's way: queued on the channel, delivered to "Main Camera" at the
      // start of the next frame, never inside this command.
      engine_.host().answer(a[0], a.size() > 1 ? a[1] : "");
      frames(1);
      return true;
    case Kind::Dump: {
      JsonObject j;
      j.add("frame", engine_.frameCount()).add("event", "dump").add("what", a[0]);
      if (a[0] == "store") {
        j.addRaw("values", storeJson());
      } else if (a[0] == "scene") {
        j.add("name", engine_.scenes().activeName()).add("index", engine_.scenes().activeIndex());
        std::vector<std::string> objects;
        for (GameObject r : engine_.world().roots()) objects.push_back(objectJson(r, false));
        j.addRaw("objects", jsonArray(objects));
      } else {
        // Any word other than "store" or "scene" lands here and needs a path in a[1]. If the path
        // fails, only the error is printed, with no half-filled dump line.
        GameObject o = resolve(c, a[1]);
        if (!o) return false;
        j.add("path", a[1]).addRaw("object", objectJson(o, true));
      }
      print(j.str());
      return true;
    }
    case Kind::ExpectScene:
      if (engine_.scenes().activeName() != a[0]) fail(c, a[0], engine_.scenes().activeName());
      return true;
    case Kind::ExpectStore: {
      auto v = engine_.store().get(a[0]);
      std::string actual = v ? storeValueText(*v) : std::string("<missing>");
      if (actual != a[1]) fail(c, a[1], actual);
      return true;
    }
    case Kind::ExpectMissing: {
      auto v = engine_.store().get(a[0]);
      if (v) fail(c, "<missing>", storeValueText(*v));
      return true;
    }
    case Kind::ExpectActive: {
      GameObject o = resolve(c, a[0]);
      if (!o) return false;
      // Looks at the object's own switch: one that is on under an inactive parent still counts as
      // "true".
      if (o.activeSelf() != c.flag) fail(c, a[1], o.activeSelf() ? "true" : "false");
      return true;
    }
    case Kind::ExpectText: {
      GameObject o = resolve(c, a[0]);
      if (!o) return false;
      auto* text = o.getComponent<Text>();
      if (!text) fail(c, a[1], "<no text>");
      else if (text->text != a[1]) fail(c, a[1], text->text);
      return true;
    }
    case Kind::ExpectHost: {
      // The words after the method are the arguments wanted. With none given, a call with any
      // arguments will do; otherwise the whole list must match. A call from any earlier moment of
      // the run counts.
      std::vector<std::string> want(a.begin() + 1, a.end());
      if (want.empty() ? hostCallCounts_.count(a[0]) > 0 : hostCallsSeen_.count({a[0], want}) > 0) return true;
      std::string expected = a[0];
      for (const std::string& w : want) expected += " " + w;
      fail(c, "a host call " + expected, "none");
      return true;
    }
    case Kind::ExpectCount: {
      auto counted = hostCallCounts_.find(a[0]);
      // A method never called has no entry and counts as 0, so a script can also expect that no
      // call was made.
      const long long n = counted == hostCallCounts_.end() ? 0 : counted->second;
      if (n != c.count) fail(c, std::to_string(c.count), std::to_string(n));
      return true;
    }
    case Kind::ExpectGravity: {
      const glm::vec3 g = Physics3D::gravity(engine_);
      const glm::vec3 want{c.x, c.y, c.z};
      // Compares by distance, to allow for float rounding: -9.8105 against a wanted -9.81 is off
      // by 0.0005 and passes, while -9.82 is off by 0.01 and fails.
      if (glm::length(g - want) > 1e-3f)
        fail(c, fmt::format("{:g} {:g} {:g}", want.x, want.y, want.z), fmt::format("{:g} {:g} {:g}", g.x, g.y, g.z));
      return true;
    }
    case Kind::At:
      return runUntil(c, c.count);
    case Kind::Start:
      // The seed, the bot and the capture handler are set before the scene loads, so they already
      // hold for whatever it does while loading.
      engine_.random().reseed(std::uint64_t(c.count));
      engine_.setBotPlays(c.flag);
      // The window takes every request for a picture (it saves it after the
      // frame is drawn); a replay takes them too, so the game goes on as it
      // did, and saves none.
      engine_.screen().setCaptureHandler([this](const std::string& path) {
        engine_.log().infof("screen: a replay saves no picture ({})", path);
        return true;
      });
      if (!engine_.loadScene(a[0])) {
        error(c.line, fmt::format("no scene named \"{}\"", a[0]));
        return false;
      }
      // Runs no frame, unlike Load: in a replay, frames pass only where the script's frame numbers
      // call for them.
      return true;
    case Kind::Store:
      // Numbers arrive already parsed in count or x; only a text is read from the words.
      if (c.storeType == "int") engine_.store().setInt(a[0], int(c.count));
      else if (c.storeType == "float") engine_.store().setFloat(a[0], c.x);
      else engine_.store().setString(a[0], a[2]);
      return true;
    case Kind::Screen:
      // Later taps and moves are scaled by this size, so it has to come before them.
      engine_.screen().setSize(int(c.x), int(c.y));
      return true;
    case Kind::Times:
      // The clock is installed by the first "times" line alone. Later ones just lengthen the queue
      // it reads, which keeps the countdown of the current entry.
      if (!scriptClock_) {
        engine_.setClock(std::make_unique<ScriptClock>(lengths_, frameSeconds_));
        scriptClock_ = true;
      }
      lengths_.insert(lengths_.end(), c.lengths.begin(), c.lengths.end());
      return true;
    case Kind::Pointer:
    case Kind::KeyDown:
    case Kind::KeyUp:
      // Queued as it stands, without scaling from reference pixels and without a frame, so several
      // events can share one frame.
      input.queue(c.event);
      return true;
    case Kind::Stick:
      input.setStick({c.x, c.y});
      return true;
    case Kind::Reply:
      // The same queue as Answer, but the script decides when the next frame runs.
      engine_.host().answer(a[0], a.size() > 1 ? a[1] : "");
      return true;
    case Kind::Pause:
      // The window forgets every touch and held key when it loses focus.
      input.reset();
      return true;
    case Kind::Quit:
      // The player quit (the exit card's Quit): the run ends here, as the program did.
      engine_.system().quit();
      // True, not false: the commands that follow are passed over, but expectations are still
      // checked and the status comes from them.
      return true;
    case Kind::ExpectLog: {
      // Searches every line logged since the runner was made, and part of a line is enough.
      for (const std::string& line : logLines_)
        if (line.find(a[0]) != std::string::npos) return true;
      fail(c, "a log line with " + a[0], "none");
      return true;
    }
  }
  return true;
}

}  // namespace bg
