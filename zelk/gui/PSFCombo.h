#pragma once

#include <QComboBox>
#include <QList>

#include <memory>
#include <vector>

template <class T> class Container;

namespace eng {
class PartialSafetyFactors;
}

namespace zelk {

// The partial-safety-factor set of the scenario being edited, and the
// commands on the project's user sets: new, delete, export and import as
// CSV, manage (rename and delete in bulk). The combo works on copies of the
// project's sets: new, imported, deleted and renamed sets reach the project
// only through applySettings, when the scenario manager applies. Its first
// six entries are the project's built-in ones: "Unity" and the five
// commands.
class PSFCombo : public QComboBox {
    Q_OBJECT

public:
    static constexpr int builtInSetCount = 6;

    explicit PSFCombo(QWidget* parent = nullptr);
    ~PSFCombo() override;

    virtual void addSet(const eng::PartialSafetyFactors& set);
    virtual void loadSets(const Container<eng::PartialSafetyFactors>* sets);
    virtual void setSets(const QList<const eng::PartialSafetyFactors*>& sets);

    // Chooses the set at position. A position that names a command entry
    // or lies past the list (a damaged scenario) chooses "Unity" instead,
    // runs no command and says so in one output line naming loadCase.
    void selectSet(int position, const QString& loadCase = QString());
    const eng::PartialSafetyFactors* set(int position) const;
    int setCount() const { return static_cast<int>(sets_.size()); }
    QString currentSetName() const { return currentSetName_; }
    const QList<int>& deletedPositions() const { return deletedPositions_; }
    // "Permanent = 1, Variable = 1, Accidental = 1", or the nine factors of
    // a set that varies.
    static QString detailsText(const eng::PartialSafetyFactors& set);

public slots:
    // The scenarios' set positions follow the deletions; the project's user
    // sets become the combo's.
    void applySettings();
    void updateType();
    void showDetails();
    void newPSF();
    void delPSF();
    void exportPSF();
    void importPSF();
    void managePSF();

private:
    bool isCommand(int position) const;
    int findSet(const QString& name) const;
    void reselect();
    void deleteSetAt(int position);
    std::vector<const eng::PartialSafetyFactors*> allSets() const;
    QStringList userSetNames() const;

    std::vector<std::unique_ptr<eng::PartialSafetyFactors>> sets_;
    QList<int> deletedPositions_;
    QString currentSetName_;
};

} // namespace zelk
