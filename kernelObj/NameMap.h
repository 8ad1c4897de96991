#pragma once

#include <QHash>
#include <QString>

namespace clf {

// Text to text. A case-insensitive map stores and looks up lower-cased.
class NameMap {
public:
    explicit NameMap(bool caseSensitive = true);

    void insert(const QString& key, const QString& value);
    // The value stored under key, else the key itself (lower-cased in a
    // case-insensitive map).
    QString value(const QString& key) const;
    bool isCaseSensitive() const { return caseSensitive_; }

private:
    QHash<QString, QString> map_;
    bool caseSensitive_;
};

} // namespace clf
