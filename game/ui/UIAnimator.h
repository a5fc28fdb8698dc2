#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/routines/Routine.h"
#include "engine/tweens/Ease.h"
#include "engine/tweens/TweenId.h"
#include "engine/tweens/TweenOptions.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

// Slides, fades, recolours and scales the widget on its own object each time the object is
// shown (and every `RepeatingTime` seconds while it stays shown when `Repeating`), from a start
// state to an end state.
//
// With `IgnoreTimescale` everything it times runs on real time, the start delay, the fade-out
// and the pop back and the repeats included: the menu and the pause panel run at time scale 0,
// where a game-time wait would leave a panel stuck in its start state or half faded.
//
// Every restart first cancels the tweens of the previous run: a panel shown again while its last
// slide is still moving must not have two tweens writing the same value.
class UIAnimator : public engine::Behaviour {
 public:
  static void Describe(engine::ComponentType::Builder& type);

  bool MoveInX = false;
  float StartX = 0;
  float EndX = 0;
  engine::Ease XEasy = engine::Ease::Linear;
  bool MoveInY = false;
  float StartY = 0;
  float EndY = 0;
  engine::Ease YEasy = engine::Ease::Linear;
  bool ScaleXY = false;
  // Grow to EndScale, then shrink back to StartScale, each in half of ScaleTime.
  bool PopingEffect = false;
  float StartScale = 0;
  float EndScale = 1;
  engine::Ease ScaleEase = engine::Ease::InOutBounce;
  float ScaleTime = 0.5f;
  // Read by nothing; kept so that scenes which set it still load.
  bool DNAIAOEP = false;
  // Fade in over half of `time`, then out over the other half.
  bool DoFade = false;
  float StartAlpha = 0;
  engine::Ease AlphaEase = engine::Ease::Linear;
  bool isImage = true;
  bool isText = false;
  bool DoColorTween = false;
  engine::Color StartColor{1, 1, 1, 0};
  engine::Color EndColor{1, 1, 1, 1};
  float DoColorTime = 1;
  engine::Ease ColorEase = engine::Ease::Linear;
  float time = 1;
  float delay = 0;
  bool IgnoreTimescale = true;
  bool StartOnEnable = true;
  bool Repeating = false;
  float RepeatingTime = 5;
  bool DisableOnComplete = false;
  engine::Handle<engine::GameObject> DisableObject;

  // Slides x from StartX to EndX (in) or back from EndX to StartX (out).
  void MoveXInOut(bool in);
  // Switches DisableObject off when DisableOnComplete is set.
  void OnCompleteDisable();
  // Runs the whole effect again from its start state.
  void RepeatMethod();

  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine DoAnimate();
  engine::Routine RepeatForever();
  engine::RoutineWait WaitFor(double seconds) const;
  engine::TweenOptions Options(engine::Ease ease) const;

  void TakeWidgets();
  void SetStartState();
  void StartEffects();
  void StartSlide();
  void OnCompleteFade();
  void popingEffect();
  void CancelTweens();

  engine::Handle<engine::RectTransform> rect_;
  engine::Handle<engine::Image> image_;
  engine::Handle<engine::Text> text_;
  // One running tween per effect; a follow-up (fade-out, pop back) takes its effect's place.
  engine::TweenId slide_;
  engine::TweenId fade_;
  engine::TweenId imageColour_;
  engine::TweenId textColour_;
  engine::TweenId scale_;
};

}  // namespace game
