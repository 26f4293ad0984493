/*
 * Plays an order by double dispatch: the order's accept picks the matching visit, which passes it
 * with the shared context to the presentation builder, the step player or the order's own run.
 */
#include "battle/act/order_playback.h"

#include "battle/act/action_presentation.h"
#include "battle/act/movement_orders.h"
#include "battle/logic/actions/use_order.h"

namespace tobiro::battle::act {

namespace {

class order_player_t final : public order_visitor_t {
 public:
  explicit order_player_t(context_t& context_) : context(context_) {}

  void visit(action_t& action) override { build_presentation(action, context); }
  void visit(move_t& move) override { play(move, context); }
  void visit(played_order_t& own) override { own.run(context); }

  // A reference, so the context must outlive the player.
  context_t& context;
};

}  // namespace

void play_order(order_t& order, context_t& context)
{
  order_player_t player(context);
  order.accept(player);
}

}  // namespace tobiro::battle::act
