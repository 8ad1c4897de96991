#pragma once

#include <QString>

namespace clf {

// An attribute that older files wrote under another name. Mode 0 renames;
// mode 1 merges several old attributes into one comma-separated value.
class AttributeRename {
public:
    AttributeRename(const QString& elementTag, const QString& oldName, const QString& newName, int mode);

    // Equal when element tag and old name are equal.
    bool operator==(const AttributeRename& other) const;
    const QString& elementTag() const { return elementTag_; }
    const QString& oldName() const { return oldName_; }
    const QString& newName() const { return newName_; }
    int mode() const { return mode_; }

private:
    QString elementTag_;
    QString oldName_;
    QString newName_;
    int mode_;
};

} // namespace clf
