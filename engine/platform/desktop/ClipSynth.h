#pragma once

#include <memory>
#include <string>

#include "engine/platform/desktop/ClipSamples.h"

namespace gw {

// A stand-in sound for a clip without a recording, `lengthSeconds` long (at most
// kMaxSynthSeconds are made; the mixer repeats them for longer clips). The kind comes from words
// in the name (lower case), so the same name always sounds the same:
//   shotgun, sniper, machinegun (minigun), pistol (revolver), rifle   that weapon's gunshot
//   reload                          the clicks of a magazine change
//   footstep, step                  a footfall
//   groan, moan / roar              a zombie's moan / a boss's roar
//   swipe, attack, swing            the whoosh of a blow
//   impact, flesh, splat            a bullet striking a body
//   grunt                           the player hurt
//   win, victory, complete, reward  a rising four-note arpeggio
//   tick, beep, bomb, timer         a short beep at the start of the clip
//   defuse                          two falling notes
//   ambient, wind, music, loop      a soft drone with filtered noise
//   brief, voice, speech, talk      a voice-like buzz in syllables
//   shot, fire, gun, shoot          a short noise burst
//   explo, grenade, blast           a long, low rumble
//   click, button, tap              a click
//   coin, pickup, collect           a two-note chime
//   hurt, hit, damage, death, dead, zombie, creture, growl   a low growl
//   anything else                   a soft tone whose pitch comes from the name
constexpr float kMaxSynthSeconds = 20;

std::shared_ptr<const ClipSamples> SynthesizeClip(const std::string& name, float lengthSeconds);

}  // namespace gw
