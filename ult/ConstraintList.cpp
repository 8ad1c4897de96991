/*
 * Ties an object's matrix rows to that object's lifetime and stores the list as XML. The first row
 * added records the generation of the live matrix, and the destructor compares it with the current
 * one before withdrawing anything. Reading and writing mirror each other: this level's element
 * wraps the element of the base level.
 */
#include "ult/ConstraintList.h"

#include "ult/Matrix.h"

#include "att/XmlAttrib.h"
#include "kernelObj/ElementTags.h"

CLF_DEFINE_OBJECT_CLASS(ult::ConstraintList, clf::Object)

namespace ult {

namespace {

const QString levelName = QStringLiteral("ult::ConstraintList");

} // namespace

ConstraintList::ConstraintList() = default;

ConstraintList::ConstraintList(clf::PrototypeTag tag)
    : clf::Object(tag)
{
}

ConstraintList::~ConstraintList()
{
    // Rows of a deleted matrix went with it: touch them only while their
    // matrix is the live one, and never make a matrix for this.
    Matrix* matrix = Matrix::existing();
    if (matrixGeneration_ == 0 || !matrix || matrix->generation() != matrixGeneration_)
        return;
    for (mpl::Constraint* row : rows())
        matrix->removeConstraint(row);
}

mpl::Constraint* ConstraintList::add(mpl::Constraint* row)
{
    // Only the first row takes the generation, so this is asked before the row is appended. A list
    // begun without a live matrix keeps 0, and the destructor then leaves its rows alone.
    if (count() == 0)
        if (const Matrix* matrix = Matrix::existing())
            matrixGeneration_ = matrix->generation();
    return mpl::ConstraintList::add(row);
}

void ConstraintList::declareAttributes()
{
    // Written to the file only: no editor, report or explorer entry.
    classRecord().attributes.xml.append(
        new clf::XmlAttributePointerDirect<ConstraintList, clf::Object>(&ConstraintList::creator_,
                                                                        QStringLiteral("creator")));
}

QDomElement ConstraintList::writeXml(QDomDocument& document, QDomElement, bool)
{
    if (!isClassEnabled())
        return QDomElement();
    QDomElement base = clf::Object::writeXml(document, QDomElement(), false);
    // An empty tag means the base level wrote nothing, so there is nothing to wrap.
    if (base.tagName().isEmpty())
        return base;
    QDomElement own = document.createElement(xmlTag());
    writeLevelAttributes(own, levelAttributes(levelName, classAttributes().xml));
    own.appendChild(base);
    return own;
}

bool ConstraintList::readXml(const QDomElement& start, bool reportUnrecognised)
{
    const QDomElement element = clf::findElement(QStringLiteral("ult_ConstraintList"), start);
    if (element.isNull())
        return false;
    // The base element is the first child, where writeXml puts it; without it the read fails
    // before any attribute is set.
    const QDomElement base = element.firstChildElement();
    if (base.isNull())
        return false;
    clf::Object::readXml(base, reportUnrecognised);
    bool listed = false;
    const clf::XmlAttributes own = levelAttributes(levelName, classAttributes().xml, &listed);
    // When listed comes back true, unrecognised attributes go unreported at this level even if the
    // caller asked for the report.
    readLevelAttributes(element, QStringLiteral("ult_ConstraintList"), levelTypeName(buildId()), own,
                        reportUnrecognised && !listed);
    return true;
}

bool ConstraintList::readAttributes()
{
    clf::Object::readAttributes();
    applyLevelAttributes(levelAttributes(levelName, classAttributes().xml));
    return true;
}

void ConstraintList::applyPropertyOverrides()
{
    clf::Object::applyPropertyOverrides();
    applyLevelOverrides(levelAttributes(levelName, classAttributes().xml));
}

} // namespace ult
