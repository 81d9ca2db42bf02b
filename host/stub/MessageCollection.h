// MessageCollection: the collection behind ModuleDescription.Messages. A
// plug-in adds the numbers of the host messages it wants to receive; the
// host reads them back by 1-based index, and through IMessageRecords also
// sees the type each item arrived with and whether a Key was given.
#pragma once

#include <vector>

#include "DMXCTypeLib.h"
#include "com/ComObject.h"
#include "com/DualDispatch.h"
#include "host/stub/MessageRecords.h"

namespace tandrel::stub {

class MessageCollection final
    : public com::ComObject<MessageCollection, com::DualDispatch<IMessageCollection>,
                            IMessageRecords> {
 public:
  MessageCollection() = default;
  ~MessageCollection() override;

  // IMessageCollection
  STDMETHODIMP Add(VARIANT item, VARIANT key) override;
  STDMETHODIMP get_Count(LONG* count) override;
  STDMETHODIMP get_Item(LONG index, VARIANT* item) override;

  // IMessageRecords
  STDMETHODIMP GetRecord(LONG index, VARTYPE* itemType, BOOL* keyMissing, VARIANT* key) override;

 private:
  struct Record {
    VARIANT item;  // the value, dereferenced when it arrived by reference
    VARTYPE itemType;
    VARIANT key;  // as given, dereferenced likewise
    bool keyMissing;
  };

  // The record at 1-based index, or null.
  const Record* Find(LONG index) const;

  std::vector<Record> records_;
};

}  // namespace tandrel::stub
