#pragma once

#include "clfbase/BoundingBox.h"
#include "kernel/SelectionFilter.h"
#include "kernelObj/Type.h"

#include <QList>
#include <QObject>
#include <QStringList>

#include <vector>

namespace clf {

class Object;

// The one process-wide set of selected model objects. A pick climbs a number
// of parent levels and is filed by selection type, subject to type filters.
// Objects are not owned; the selection keeps only keys of a saved selection,
// so that a deleted object is never selected again.
class Selection : public QObject {
    Q_OBJECT

public:
    static Selection* instance();
    ~Selection() override;

    bool select(Object* picked);
    bool add(Object* object, Object* picked);
    bool remove(Object* picked);
    void removePrivate(Object* object, Object* picked);

    void setLevel(int level);
    int level() const { return level_; }
    int count() const;
    bool isEmpty() const { return selected_.isEmpty(); }
    bool contains(const Object* object) const;
    QList<Object*>::const_iterator begin() const { return selected_.cbegin(); }
    QList<Object*>::const_iterator end() const { return selected_.cend(); }
    const QList<Object*>& selected() const { return selected_; }
    const QList<Object*>& picked() const { return picked_; }
    bool isProjectSelected() const;
    // The whole selection for the undefined type, else the objects filed under
    // the type; null when none is.
    const QList<Object*>* objectsOfType(const Type& type) const;
    const QList<Object*>& representatives() const { return representatives_; }
    // The kinds of the selected objects, in the order first selected.
    QList<Type> types() const;
    BoundingBox boundingBox() const;

    void addFilter(const SelectionFilter& filter);
    void removeFilter(const SelectionFilter& filter);
    void setFilterEnabled(int index, bool enabled);
    void clearFilters();
    void saveFilters();
    void restoreFilters();
    const std::vector<SelectionFilter>& filters() const { return filters_; }
    void setAllTypesSelectable(bool value) { allTypesSelectable_ = value; }
    bool allTypesSelectable() const { return allTypesSelectable_; }

    void setTracking(bool value) { tracking_ = value; }
    bool tracking() const { return tracking_; }

    // Starts a series of changes that emits `changed` once, at hasChanged.
    static void holdNotices() { noticesHeld_ = true; }
    static bool noticesHeld() { return noticesHeld_; }

    // Routes the kernel's select and deselect requests to the selection.
    static void installHooks();

    // Forgets the saved selection (its objects belong to a project that ends).
    void clearSaved() { savedKeys_.clear(); }
    bool hasSaved() const { return !savedKeys_.isEmpty(); }

    // The texts of the Save, Load and Clear commands and their what's-this
    // texts, for the window that shows the commands.
    static QStringList commandTexts();
    static QStringList commandHelpTexts();

signals:
    void changed();

public slots:
    void hasChanged();
    void update();
    void clear();
    void saveSelection();
    void loadSelection();

private:
    Selection();
    struct Entry {
        Type type;
        int count = 0;
        QList<Object*> objects;
    };
    int findEntry(const Object* object) const;
    bool passesFilters(Object* candidate) const;

    static bool noticesHeld_;
    static Selection* instance_;

    bool allTypesSelectable_ = true;
    int level_ = 0;
    QList<Object*> selected_;
    QList<Object*> picked_;
    QList<Entry> table_;
    QList<Object*> representatives_;
    std::vector<SelectionFilter> filters_;
    std::vector<SelectionFilter> savedFilters_;
    QList<int> savedKeys_;
    bool tracking_ = true;
};

} // namespace clf
