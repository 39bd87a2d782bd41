#pragma once
// The social network and the game server as the win popup's leaderboard asks
// them: an interface slot of the runtime (`rt.use<FriendsScores>()`). Replies
// arrive as OnlineEvents (EFacebookFriendsFetch, EServerGetHighscores). The
// online services provide it; the default asks nobody, so the leaderboard
// stays empty. Main thread only.
#include <memory>
#include <nlohmann/json.hpp>

namespace engine {
class Runtime;
}

class FriendsScores {
 public:
  virtual ~FriendsScores() = default;
  virtual void getUserFriends() = 0;
  /// High scores of `ids` (a JSON array of social ids) on level `levelIndex` (counted from 0).
  virtual void getHighScores(int levelIndex, const nlohmann::json& ids) = 0;
  /// The slot's default: nobody is asked.
  static std::unique_ptr<FriendsScores> makeDefault(engine::Runtime& rt);
};
