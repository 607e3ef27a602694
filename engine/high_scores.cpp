// The high-score table: its reset and the insertion of a finished game's score.
#include <utility>

#include "engine/engine.h"

namespace {

// Writes `name` into `field`: at most 31 characters, the terminating null, then zeros, so the
// saved image holds nothing of the row's earlier name.
void StoreName(char16_t (&field)[HIGH_SCORE_NAME_LENGTH], const char16_t* name) {
  int32_t length = 0;
  if (name != nullptr) {
    while (length < HIGH_SCORE_NAME_LENGTH - 1 && name[length] != u'\0') {
      field[length] = name[length];
      ++length;
    }
  }
  for (int32_t i = length; i < HIGH_SCORE_NAME_LENGTH; ++i) field[i] = u'\0';
}

}  // namespace

void ResetHighScores(GameState& state) {
  for (HighScoreEntry& entry : state.highScores) {
    entry.score = 0;
    StoreName(entry.name, u"---");
  }
}

void InsertHighScore(GameState& state, const char16_t* name) {
  // The new score always takes the last row; the callers insert only a score that beats it.
  HighScoreEntry& last = state.highScores[HIGH_SCORE_ROWS - 1];
  StoreName(last.name, name);
  last.score = state.score;

  // Bubble sort, best first. Equal scores are never exchanged, so a new score sinks below the
  // rows that already hold the same score and equal rows keep their order.
  bool exchanged = true;
  while (exchanged) {
    exchanged = false;
    for (int32_t i = 0; i + 1 < HIGH_SCORE_ROWS; ++i) {
      if (state.highScores[i].score < state.highScores[i + 1].score) {
        std::swap(state.highScores[i], state.highScores[i + 1]);
        exchanged = true;
      }
    }
  }
}
