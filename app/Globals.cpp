// The global values.
#include "app/Globals.h"

// Gives the shared values their storage. The screen measures are meaningful only after
// GameApp::adaptToWindow has run, and both cache pointers stay null until start-up sets them.
engine::Size screenSize;
engine::Size ViewResolutionSize;
float GameLayerPositionX = 0;
float GameLayerPositionY = 0;
float LongdeviceScaleXDiff = 0;
engine::Size CurscreenSize;
engine::Size deviceResolutionSize;
float designResolutionScale = 0;
float deviceResolutionScale = 0;
float isMusicOn = 0;
float isSoundOn = 0;
engine::SpriteFrameCache* spriteFrameCache = nullptr;
engine::AnimationCache* animationCache = nullptr;
std::string language = "english";
bool isShareRunning = false;
std::vector<MoreApps> moreAppsDetails;
