/*
 * Runs a widget's show animation as a routine followed by tweens. OnEnable looks up the widgets
 * and starts DoAnimate, which cancels old tweens, puts the widget in its start state, waits out
 * the delay and hands over to StartEffects. Fades and pops have a second half, started from the
 * first tween's completion callback. The tween ids are the shared state: whatever starts a tween
 * stores its id, so that the next run or MoveXInOut can cancel it.
 */
#include "game/ui/UIAnimator.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/scenes/FieldWriters.h"
#include "engine/tweens/EaseNames.h"
#include "engine/tweens/Tweens.h"

namespace game {

// A limit such as Finite, Min or Above applies to the field named just before it, so the two must
// be moved together. RepeatingTime has to be above 0 because it is the whole pause between two
// restarts in RepeatForever.
void UIAnimator::Describe(engine::ComponentType::Builder& type) {
  type.Field<&UIAnimator::MoveInX>("MoveInX")
      .Field<&UIAnimator::StartX>("StartX")
      .Finite()
      .Field<&UIAnimator::EndX>("EndX")
      .Finite()
      .Field<&UIAnimator::XEasy>("XEasy")
      .Field<&UIAnimator::MoveInY>("MoveInY")
      .Field<&UIAnimator::StartY>("StartY")
      .Finite()
      .Field<&UIAnimator::EndY>("EndY")
      .Finite()
      .Field<&UIAnimator::YEasy>("YEasy")
      .Field<&UIAnimator::ScaleXY>("ScaleXY")
      .Field<&UIAnimator::PopingEffect>("PopingEffect")
      .Field<&UIAnimator::StartScale>("StartScale")
      .Finite()
      .Field<&UIAnimator::EndScale>("EndScale")
      .Finite()
      .Field<&UIAnimator::ScaleEase>("ScaleEase")
      .Field<&UIAnimator::ScaleTime>("ScaleTime")
      .Min(0)
      .Field<&UIAnimator::DNAIAOEP>("DNAIAOEP")
      .Field<&UIAnimator::DoFade>("DoFade")
      .Field<&UIAnimator::StartAlpha>("StartAlpha")
      .Range(0, 1)
      .Field<&UIAnimator::AlphaEase>("AlphaEase")
      .Field<&UIAnimator::isImage>("isImage")
      .Field<&UIAnimator::isText>("isText")
      .Field<&UIAnimator::DoColorTween>("DoColorTween")
      .Field<&UIAnimator::StartColor>("StartColor")
      .Field<&UIAnimator::EndColor>("EndColor")
      .Field<&UIAnimator::DoColorTime>("DoColorTime")
      .Min(0)
      .Field<&UIAnimator::ColorEase>("ColorEase")
      .Field<&UIAnimator::time>("time")
      .Min(0)
      .Field<&UIAnimator::delay>("delay")
      .Min(0)
      .Field<&UIAnimator::IgnoreTimescale>("IgnoreTimescale")
      .Field<&UIAnimator::StartOnEnable>("StartOnEnable")
      .Field<&UIAnimator::Repeating>("Repeating")
      .Field<&UIAnimator::RepeatingTime>("RepeatingTime")
      .Above(0)
      .Field<&UIAnimator::DisableOnComplete>("DisableOnComplete")
      .Field<&UIAnimator::DisableObject>("DisableObject")
      .Operation<&UIAnimator::OnCompleteDisable>("OnCompleteDisable")
      .Operation<&UIAnimator::RepeatMethod>("RepeatMethod");
}

// The widgets are taken first because the later steps skip an effect whose widget handle is empty.
// Repeating does not depend on StartOnEnable: with only Repeating set, the first run comes after
// RepeatingTime, 5 seconds by default.
void UIAnimator::OnEnable() {
  TakeWidgets();
  if (StartOnEnable) RepeatMethod();
  if (Repeating) StartRoutine("RepeatForever", RepeatForever());
}

// The tweens already running are left to finish: a panel hidden mid-slide shows its end state
// when it is shown again without StartOnEnable.
void UIAnimator::OnDisable() { StopAllRoutines(); }

// A run still waiting out its delay has no tweens that CancelTweens could reach, so it is stopped
// by name. Otherwise both runs could get to StartEffects, and the second would overwrite the ids
// of the first.
void UIAnimator::RepeatMethod() {
  StopRoutine("DoAnimate");
  StartRoutine("DoAnimate", DoAnimate());
}

// A missing widget is only logged; its effect is skipped later and the others still run.
// Recolouring needs just one of image and text, and scaling needs neither, as it works on the
// transform.
void UIAnimator::TakeWidgets() {
  rect_ = gameObject().GetComponent<engine::RectTransform>();
  image_ = isImage ? gameObject().GetComponent<engine::Image>() : nullptr;
  text_ = isText ? gameObject().GetComponent<engine::Text>() : nullptr;
  const std::string where = "UIAnimator: \"" + gameObject().name() + "\" has no ";
  if ((MoveInX || MoveInY) && !rect_) engine::log::Error(where + "RectTransform to slide");
  if (DoFade && !image_) engine::log::Error(where + "Image to fade");
  if (DoColorTween && !image_ && !text_) engine::log::Error(where + "Image or Text to colour");
}

// The period runs from start to start, not from the end of the effect. With RepeatingTime 5, delay
// 2 and time 4, a slide due to end at 6 seconds is cut off by the restart at 5. The loop has no
// exit of its own and ends when OnDisable stops the routines.
engine::Routine UIAnimator::RepeatForever() {
  for (;;) {
    co_await WaitFor(RepeatingTime);
    RepeatMethod();
  }
}

// Cancelling comes before the start state, or an old tween could write over it. The start state
// comes before the delay, so the widget waits there and not where the last run left it.
engine::Routine UIAnimator::DoAnimate() {
  CancelTweens();
  SetStartState();
  if (delay > 0) co_await WaitFor(delay);
  StartEffects();
}

engine::RoutineWait UIAnimator::WaitFor(double seconds) const {
  return IgnoreTimescale ? engine::WaitRealtime(seconds) : engine::Wait(seconds);
}

// The completion callback is left unset; StartEffects adds one to its own copy where a second half
// follows.
engine::TweenOptions UIAnimator::Options(engine::Ease ease) const {
  return {.ease = ease, .realtime = IgnoreTimescale};
}

void UIAnimator::SetStartState() {
  if (rect_ && (MoveInX || MoveInY)) {
    // An axis that does not slide keeps its present value: at (40, 10) with only MoveInX set and
    // StartX -300, the widget goes to (-300, 10).
    const engine::Vector2 at = rect_->anchoredPosition();
    rect_->SetAnchoredPosition({MoveInX ? StartX : at.x, MoveInY ? StartY : at.y});
  }
  if (DoFade && image_) {
    engine::Color colour = image_->color();
    colour.a = StartAlpha;
    image_->SetColor(colour);
  }
  if (DoColorTween) {
    if (image_) image_->SetColor(StartColor);
    if (text_) text_->SetColor(StartColor);
  }
  if (ScaleXY) transform().SetLocalScale({StartScale, StartScale, StartScale});
}

void UIAnimator::StartEffects() {
  auto& tweens = world()->Subsystem<engine::Tweens>();
  if (rect_) {
    if (MoveInX && MoveInY) {
      slide_ = tweens.MoveAnchored(*rect_, {EndX, EndY}, time, Options(YEasy));
    } else if (MoveInX) {
      slide_ = tweens.MoveAnchoredX(*rect_, EndX, time, Options(XEasy));
    } else if (MoveInY) {
      slide_ = tweens.MoveAnchoredY(*rect_, EndY, time, Options(YEasy));
    }
  }
  if (DoFade && image_) {
    engine::TweenOptions options = Options(AlphaEase);
    options.onComplete = [self = engine::Handle<UIAnimator>(this)] {
      if (self) self->OnCompleteFade();
    };
    // With time 1 the image reaches full alpha after 0.5 seconds, and OnCompleteFade takes the
    // other 0.5.
    fade_ = tweens.Fade(*image_, 1, time * 0.5f, options);
  }
  if (DoColorTween) {
    // Image and text can both be recoloured at once, so each has its own id. Their duration is
    // DoColorTime, not time.
    if (image_) imageColour_ = tweens.Colour(*image_, EndColor, DoColorTime, Options(ColorEase));
    if (text_) textColour_ = tweens.Colour(*text_, EndColor, DoColorTime, Options(ColorEase));
  }
  if (ScaleXY) {
    engine::TweenOptions options = Options(ScaleEase);
    if (PopingEffect) {
      // The component may be gone by the time its tween completes; the widget outlives it.
      options.onComplete = [self = engine::Handle<UIAnimator>(this)] {
        if (self) self->popingEffect();
      };
    }
    // With ScaleTime 0.5 a pop grows for 0.25 seconds and leaves 0.25 for popingEffect; a plain
    // scale uses the full 0.5.
    scale_ = tweens.Scale(transform(), EndScale, PopingEffect ? ScaleTime * 0.5f : ScaleTime, options);
  }
}

// The image is tested again because this runs later than StartEffects, when the handle may have
// become empty.
void UIAnimator::OnCompleteFade() {
  if (image_) fade_ = world()->Subsystem<engine::Tweens>().Fade(*image_, 0, time * 0.5f, Options(engine::kDefaultEase));
}

// A pop ends at StartScale, not at the scale the object had before: with the defaults it goes from
// 0 to 1 and back to 0.
void UIAnimator::popingEffect() {
  scale_ = world()->Subsystem<engine::Tweens>().Scale(transform(), StartScale, ScaleTime * 0.5f,
                                                        Options(engine::kDefaultEase));
}

// Works without MoveInX and without a delay, and looks up the rect itself in case TakeWidgets has
// not run yet. The widget jumps to the opposite end first, wherever it is: with StartX -300 and
// EndX 0, sliding out starts at 0 and ends at -300.
void UIAnimator::MoveXInOut(bool in) {
  if (!rect_) rect_ = gameObject().GetComponent<engine::RectTransform>();
  if (!rect_) {
    engine::log::Error("UIAnimator: \"" + gameObject().name() + "\" has no RectTransform to slide");
    return;
  }
  auto& tweens = world()->Subsystem<engine::Tweens>();
  tweens.Cancel(slide_);
  const engine::Vector2 at = rect_->anchoredPosition();
  rect_->SetAnchoredPosition({in ? StartX : EndX, at.y});
  slide_ = tweens.MoveAnchoredX(*rect_, in ? EndX : StartX, time, Options(engine::kDefaultEase));
}

void UIAnimator::OnCompleteDisable() {
  if (DisableOnComplete && DisableObject) DisableObject->SetActive(false);
}

// Ids are not reset after use, so Cancel also receives those of finished tweens and of effects
// that never started. A new effect's id must be added to this list, or its tween would survive a
// restart.
void UIAnimator::CancelTweens() {
  auto& tweens = world()->Subsystem<engine::Tweens>();
  for (engine::TweenId id : {slide_, fade_, imageColour_, textColour_, scale_}) tweens.Cancel(id);
}

}  // namespace game
