/*
 * Lists the states a fighting brain can be in and pairs each with its text name through the
 * engine's EnumNames template. The values run from 0 for None to 22 for Process, so inserting a
 * state in the middle shifts those after it. A new state needs a row in the name table as well.
 */
#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "engine/scenes/FieldReaders.h"

namespace framework {

// The states of a FightBrain, in the order scene files and the game's rules know them.
enum class FightState {
  // Also means that nothing is pending when held as a brain's pending state, so it cannot stand
  // for a real request there.
  None,
  Idle,
  IdleAlerted,
  Patrol,
  StandAndFight,
  KeepCloseTo,
  KeepPosition,
  TakeCover,
  TakeDefenceCover,
  SwitchCover,
  RetreatToCover,
  FightInCover,
  HideInCover,
  AvoidAndFight,
  RunAway,
  AvoidGrenade,
  Circle,
  Assault,
  Search,
  Investigate,
  Flee,
  Call,
  Process,
};

}  // namespace framework

template <>
struct engine::EnumNames<framework::FightState> {
  // The size is written by hand: an extra row without raising it fails to compile, while a size
  // too large leaves entries with an empty name and the value None.
  static constexpr std::array<std::pair<std::string_view, framework::FightState>, 23> kValues{{
      {"None", framework::FightState::None},
      {"Idle", framework::FightState::Idle},
      {"IdleAlerted", framework::FightState::IdleAlerted},
      {"Patrol", framework::FightState::Patrol},
      {"StandAndFight", framework::FightState::StandAndFight},
      {"KeepCloseTo", framework::FightState::KeepCloseTo},
      {"KeepPosition", framework::FightState::KeepPosition},
      {"TakeCover", framework::FightState::TakeCover},
      {"TakeDefenceCover", framework::FightState::TakeDefenceCover},
      {"SwitchCover", framework::FightState::SwitchCover},
      {"RetreatToCover", framework::FightState::RetreatToCover},
      {"FightInCover", framework::FightState::FightInCover},
      {"HideInCover", framework::FightState::HideInCover},
      {"AvoidAndFight", framework::FightState::AvoidAndFight},
      {"RunAway", framework::FightState::RunAway},
      {"AvoidGrenade", framework::FightState::AvoidGrenade},
      {"Circle", framework::FightState::Circle},
      {"Assault", framework::FightState::Assault},
      {"Search", framework::FightState::Search},
      {"Investigate", framework::FightState::Investigate},
      {"Flee", framework::FightState::Flee},
      {"Call", framework::FightState::Call},
      {"Process", framework::FightState::Process},
  }};
};
