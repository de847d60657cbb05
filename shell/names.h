#pragma once
// The names that tie the collection together, spelled once: the scenes the
// hub and the games load by name, and the objects that code finds by name in
// another module's scene (the host bridge's camera, the canvases the back key
// reads). A scene builder creates its objects with these names and the code
// that looks for them uses the same ones, so a rename is one edit here.
//
// They are plain character arrays: each converts to std::string and to
// std::string_view where it is used.

namespace bg::names {

// ---- scenes, with the build index where a game is loaded by number ---------
inline constexpr char kHubScene[] = "Mainmenu";
inline constexpr int kHubIndex = 0;
inline constexpr char kRoadBallLoadingScene[] = "Menu";  // opens kRoadBallScene after a short wait
inline constexpr char kRoadBallScene[] = "Game";
inline constexpr char kHopScene[] = "game3";
inline constexpr int kHopIndex = 55;
inline constexpr char kTowerScene[] = "Main";
inline constexpr int kTowerIndex = 56;
inline constexpr char kSplashScene[] = "game2";
inline constexpr int kSplashIndex = 57;
inline constexpr char kMazeMenuScene[] = "MainMenu1";
inline constexpr char kMazeLevelSelectScene[] = "LevelSelection";

// ---- objects found by name across modules ----------------------------------
// The camera that carries the host bridge (Service) in every scene; the host
// channel addresses its answers and the back key to it.
inline constexpr char kMainCamera[] = "Main Camera";
inline constexpr char kMainCameraTag[] = "MainCamera";
// The user-interface root of the hub, the hop and the splash scenes.
inline constexpr char kCanvas[] = "Canvas";
// The hop scene's object that holds its game components.
inline constexpr char kHopKeeper[] = "_ClassKeeper";
// The tower scene's canvas, which carries its Game_Controller.
inline constexpr char kTowerCanvas[] = "Game Controller _ Canvas";
// The road ball scene's manager object, parent of its in-game panels.
inline constexpr char kRoadBallManager[] = "GameManager";

}  // namespace bg::names
