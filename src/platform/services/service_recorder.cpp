/*
 * Keeps a list of records behind one mutex and hands readers copies, or JSON built under that
 * lock, so no reference into the list escapes it.
 */
#include "platform/services/service_recorder.h"

namespace pim::services {

nlohmann::json ServiceRecord::toJson() const {
  return {{"kind", kind}, {"name", name}, {"params", params}, {"frame", frame}};
}

void ServiceRecorder::add(std::string_view kind, std::string_view name, nlohmann::json params) {
  // An array, string or number is replaced by an empty object as well, so readers can look up
  // params by key.
  if (!params.is_object()) params = nlohmann::json::object();
  // Built before locking, so the strings are copied outside the lock; frame() is atomic and needs
  // none.
  ServiceRecord record{std::string(kind), std::string(name), std::move(params), frame()};
  std::lock_guard lock(mutex_);
  records_.push_back(std::move(record));
}

std::vector<ServiceRecord> ServiceRecorder::records() const {
  std::lock_guard lock(mutex_);
  return records_;
}

std::vector<ServiceRecord> ServiceRecorder::find(std::string_view kind, std::string_view name) const {
  std::lock_guard lock(mutex_);
  std::vector<ServiceRecord> out;
  for (const auto& r : records_)
    if (r.kind == kind && (name.empty() || r.name == name)) out.push_back(r);
  return out;
}

nlohmann::json ServiceRecorder::toJson() const {
  std::lock_guard lock(mutex_);
  nlohmann::json list = nlohmann::json::array();
  for (const auto& r : records_) list.push_back(r.toJson());
  return list;
}

std::size_t ServiceRecorder::size() const {
  std::lock_guard lock(mutex_);
  return records_.size();
}

void ServiceRecorder::clear() {
  std::lock_guard lock(mutex_);
  records_.clear();
}

}  // namespace pim::services
