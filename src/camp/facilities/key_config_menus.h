// The camp's key configuration: the device choice (offered while a pad is
// in use), the list of actions with their keys or pad buttons on one
// device, and the capture node that waits for the key or button to bind.
// Every change goes into the process's binding table and is saved at once.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "camp/camp_node.h"

namespace tobiro::battle {
struct key_bindings_t;
}

namespace tobiro::camp {

class key_config_base_t : public menu_node_t {
 public:
  key_config_base_t(const std::shared_ptr<key_config_base_t>& self, system_t& system, const lineage_t& parent_lineage);

  battle::key_bindings_t* bindings;
  position_t position;
};

class key_config_menu_t : public key_config_base_t {
 public:
  key_config_menu_t(const std::shared_ptr<key_config_menu_t>& self, system_t& system, const lineage_t& parent_lineage);
  void build() override;
  void on_decide(menu2::CMenu2Item* item, const any::CAny& payload) override;
  void describe(menu2::CMenu2Item* item, std::vector<std::shared_ptr<void>>& parts) override;
};

class kc_targets_menu_t : public key_config_base_t {
 public:
  kc_targets_menu_t(const std::shared_ptr<kc_targets_menu_t>& self, system_t& system, const lineage_t& parent_lineage,
                    int device);
  void build() override;
  void on_decide(menu2::CMenu2Item* item, const any::CAny& payload) override;
  void describe(menu2::CMenu2Item* item, std::vector<std::shared_ptr<void>>& parts) override;

  int device;

 private:
  void ask_restore_defaults();
  // After a message box: the cursor row is announced again and the
  // pointer follows the cursor again.
  void renew_cursor();
};

class kc_reception_node_t : public key_config_base_t {
 public:
  kc_reception_node_t(const std::shared_ptr<kc_reception_node_t>& self, system_t& system,
                      const lineage_t& parent_lineage, int device, int action);
  void build() override;
  void on_decide(menu2::CMenu2Item* item, const any::CAny& payload) override;
  void describe(menu2::CMenu2Item* item, std::vector<std::shared_ptr<void>>& parts) override;
  // One frame of the capture.
  void capture(inputter::state_t& state);

  int device;
  int action;
  std::shared_ptr<void> intro;
  bool first_cursor = true;
  bool built = false;
  std::array<bool, 256> key_waits;
  std::array<bool, 32> button_waits;

 private:
  // True when the code was bound and saved.
  bool capture_key(int key);
  bool capture_button(int button);
  void close(inputter::state_t& state);

  std::shared_ptr<inputter::node_t> capture_input_;
};

// The balloon of an action row: its caption and its description.
std::shared_ptr<void> describe_action(system_t& system, int device, int action);

}  // namespace tobiro::camp
