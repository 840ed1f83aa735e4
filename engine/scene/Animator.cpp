/*
 * Keeps animation parameters in a flat list searched by name. The setters go through ForWrite,
 * which finds or adds the parameter and checks its type, while the getters use Find and fall back
 * to false or 0. Bools and triggers share boolValue, so the type tag alone tells them apart.
 */
#include "engine/scene/Animator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/Describer.h"

namespace gw {

void Animator::Describe(Describer& d) {
  d.Field("parameters", parameters);
  d.Field("speed", speed);
  d.Operation("SetBool", &Animator::SetBool);
  d.Operation("GetBool", &Animator::GetBool);
  d.Operation("SetInteger", &Animator::SetInteger);
  d.Operation("GetInteger", &Animator::GetInteger);
  d.Operation("SetFloat", &Animator::SetFloat);
  d.Operation("GetFloat", &Animator::GetFloat);
  d.Operation("SetTrigger", &Animator::SetTrigger);
  d.Operation("ResetTrigger", &Animator::ResetTrigger);
  d.Operation("GetTrigger", &Animator::GetTrigger);
  d.Operation("Play", &Animator::Play);
}

// Linear search, so the first entry wins when the designer declares the same name twice; later
// duplicates are never read or written by name.
const AnimatorParameter* Animator::Find(const std::string& name) const {
  for (auto& p : parameters)
    if (p.name == name) return &p;
  return nullptr;
}

AnimatorParameter* Animator::Find(const std::string& name) {
  for (auto& p : parameters)
    if (p.name == name) return &p;
  return nullptr;
}

bool Animator::HasParameter(const std::string& name) const {
  return Find(name) != nullptr;
}

// Gives the setters a parameter of the right type or null, in which case they do nothing. For
// example, SetFloat("Speed", 2) on an empty list adds a float parameter, and a later
// SetInteger("Speed", 3) logs the warning and leaves the 2 in place.
AnimatorParameter* Animator::ForWrite(const std::string& name, AnimatorParameterType type) {
  if (AnimatorParameter* found = Find(name)) {
    if (found->type == type) return found;
    Log::Warning("Animator on '" + gameObject().Path() + "': parameter '" + name + "' is a " +
                 AnimatorParameterTypeName(found->type) + ", not a " +
                 AnimatorParameterTypeName(type));
    return nullptr;
  }
  // An unnamed parameter is never added; the write is dropped without a warning.
  if (name.empty()) return nullptr;
  AnimatorParameter added;
  added.name = name;
  added.type = type;
  parameters.push_back(std::move(added));
  // Points into the vector, so it is valid only until the list next grows; the setters use it at
  // once and do not keep it.
  return &parameters.back();
}

void Animator::SetBool(const std::string& name, bool value) {
  if (auto* p = ForWrite(name, AnimatorParameterType::Bool)) p->boolValue = value;
}

// Reading a trigger here does not clear it, unlike ConsumeTrigger.
bool Animator::GetBool(const std::string& name) const {
  const AnimatorParameter* p = Find(name);
  return p &&
         (p->type == AnimatorParameterType::Bool || p->type == AnimatorParameterType::Trigger) &&
         p->boolValue;
}

void Animator::SetInteger(const std::string& name, int value) {
  if (auto* p = ForWrite(name, AnimatorParameterType::Int)) p->intValue = value;
}

int Animator::GetInteger(const std::string& name) const {
  const AnimatorParameter* p = Find(name);
  return p && p->type == AnimatorParameterType::Int ? p->intValue : 0;
}

void Animator::SetFloat(const std::string& name, float value) {
  if (auto* p = ForWrite(name, AnimatorParameterType::Float)) p->floatValue = value;
}

float Animator::GetFloat(const std::string& name) const {
  const AnimatorParameter* p = Find(name);
  return p && p->type == AnimatorParameterType::Float ? p->floatValue : 0.0f;
}

void Animator::SetTrigger(const std::string& name) {
  if (auto* p = ForWrite(name, AnimatorParameterType::Trigger)) p->boolValue = true;
}

// Resetting an undeclared trigger still adds it, in the cleared state.
void Animator::ResetTrigger(const std::string& name) {
  if (auto* p = ForWrite(name, AnimatorParameterType::Trigger)) p->boolValue = false;
}

bool Animator::GetTrigger(const std::string& name) const {
  const AnimatorParameter* p = Find(name);
  return p && p->type == AnimatorParameterType::Trigger && p->boolValue;
}

// Uses Find and not ForWrite, so asking for an unknown trigger neither adds it nor warns.
bool Animator::ConsumeTrigger(const std::string& name) {
  AnimatorParameter* p = Find(name);
  if (!p || p->type != AnimatorParameterType::Trigger || !p->boolValue) return false;
  p->boolValue = false;
  return true;
}

// Stores the name without checking it; a second call before the runtime reads it replaces the
// first.
void Animator::Play(const std::string& stateName) {
  currentState_ = stateName;
}

}  // namespace gw
