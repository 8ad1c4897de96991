#pragma once

#include "kernel/XmlIOConverter.h"

namespace zelk {

// Brings project files of the product's older releases into the current
// element layout before they are read: materials gain their layout level and
// move into their structural definition's base element, three references
// move to the class level that reads them, the square vover criterion's
// capacities get their current names, and a load case's plain loads become
// attached loads. Which restructurings run is chosen by the flags of the
// file's root tag.
class XmlIOConverter : public clf::XmlIOConverter {
public:
    // The material and structural-definition rules.
    static constexpr int MaterialRules = 1;
    // The load rules.
    static constexpr int LoadRules = 2;
    // The project completes its loads after reading; the converter itself
    // does not look at it.
    static constexpr int CompleteLoads = 4;

    explicit XmlIOConverter(int writeFlag = 0);
    ~XmlIOConverter() override;

    void setFlag(int bit) { flags_ |= bit; }
    int flags() const { return flags_; }
    bool hasCompletionFlag() const { return (flags_ & CompleteLoads) != 0; }
    // Sets the flags that an older root tag calls for and answers whether the
    // file is converted at all: "clf_file_V_XXX" 1, 2 and 4,
    // "ZELK_file_V_0_5_a" 2 and 4, "ZELK_file_V_0_6_b" 4, "ZELK_file_V_1_0_a"
    // none; any other tag is read as it is.
    bool setFlagsForFileTag(const QString& rootTag);

    void copyAttributes(QDomDocument& newDocument, const QDomElement& oldElement, const QDomElement& oldParent,
                        QDomElement& newElement) override;
    bool convertStructure(QDomElement& newRoot) override;
    bool moveElements(QDomElement& newRoot) override;
    void renameElements(QDomDocument& oldDocument, QDomElement& oldElement) override;

private:
    int flags_ = 0;
};

} // namespace zelk
