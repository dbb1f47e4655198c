// Ids of the racers' animation parameters, made once per process from their names.
#pragma once

class GameConstants {
  public:
    GameConstants() = delete;

    static const int MovementTypeKey;      // integer "MovementType": 0 idle, 1 run, 3 victory, 4 dive start
    static const int DeathTypeKey;         // integer "DeathType": 1 or 2
    static const int IdleTriggerKey;       // trigger "Idle"
    static const int DeathTriggerKey;      // trigger "Death"
    static const int DiveStartTriggerKey;  // trigger "DiveStart"
    static const int DiveEndTriggerKey;    // trigger "DiveEnd"
    static const int FallTriggerKey;       // trigger "Fall"
    static const int RunTriggerKey;        // trigger "Run"
};
