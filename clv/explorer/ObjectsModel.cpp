/*
 * Keeps the rows of an objects view in three parallel lists, for objects, pictures and positions,
 * which have to change together. setup stores the type and presentation and chooses the columns,
 * then fill rebuilds the rows from the root. Reading and editing depend on the presentation: names
 * in the picture views, explorer attributes in details. Drags leave through mimeData as handles
 * instead of pointers, and dropMimeData turns them back into objects through readPayload.
 */
#include "clv/explorer/ObjectsModel.h"

#include "att/ExplorerAttrib.h"
#include "att/ExplorerAttributes.h"
#include "clv/window/Form.h"
#include "clv/window/MainWidget.h"
#include "clv/explorer/ObjectHandles.h"
#include "kernel/Project.h"
#include "clfbase/Exception.h"
#include "kernelObj/KernelHooks.h"
#include "shape/Part.h"
#include "kernelObj/Prototype.h"
#include "clfbase/Variant.h"
#include "shape/Shape.h"
#include "resources/IconResources.h"

#include <QDataStream>
#include <QIcon>
#include <QMimeData>

namespace clv {

namespace {

QString payloadType()
{
    return QLatin1String(MainWidget::explorerImageType);
}

} // namespace

QPoint ObjectsModel::nextPosition(const QPoint& position)
{
    // Wrapping goes to column 1, not 0, so the first grid row holds six cells and later ones five:
    // the seventh object lands on (1, 1) and the twelfth on (1, 2).
    return position.x() == 5 ? QPoint(1, position.y() + 1) : QPoint(position.x() + 1, position.y());
}

ObjectsModel::ObjectsModel(clf::Object* root)
    : root_(root)
{
}

ObjectsModel::~ObjectsModel() = default;

void ObjectsModel::setup(clf::Project* project, const QList<clf::Type>& types, const clf::Type& type, int viewerType,
                         clf::InterfaceAttrib* filter)
{
    project_ = project;
    types_ = types;
    type_ = type;
    viewerType_ = viewerType;
    filter_ = filter;
    // Without a project the columns stay as they were; a new model then has none, and columnCount
    // gives 0 in details. The rows are not touched here, so fill has to follow.
    if (project)
        setColumns(type);
}

void ObjectsModel::setColumns(const clf::Type& type)
{
    // The prototype stands in for the type's objects when columns are chosen. If there is none,
    // the return comes before the clear and the earlier columns remain.
    clf::Object* prototype = clf::Prototype::find(type);
    if (!prototype)
        return;
    columns_.clear();
    clf::ExplorerAttributes attributes;
    prototype->getExplorerAttributes(attributes);
    for (clf::ExplorerAttrib* attribute : attributes)
        columns_.append(attribute);
    // Dynamic attributes follow the fixed ones, and only those whose filter accepts the prototype
    // get a column. With three fixed attributes, the first accepted dynamic one is column 3.
    clf::ExplorerAttributes dynamic;
    prototype->dynamicExplorerAttributes(dynamic);
    for (clf::ExplorerAttrib* attribute : dynamic)
        if (attribute->filter(prototype))
            columns_.append(attribute);
}

void ObjectsModel::addObject(clf::Object* object, const QPoint& position, const QPixmap& picture)
{
    // The new row's number is the size before the append: with three rows present, views are told
    // of row 3. The three lists must grow together, because data uses one row number for all of
    // them.
    const int row = objects_.size();
    beginInsertRows(QModelIndex(), row, row);
    objects_.append(object);
    positions_.append(position);
    pictures_.append(picture);
    endInsertRows();
}

void ObjectsModel::clear()
{
    // An empty model has to return early, as 0 to -1 is no valid range for beginRemoveRows. The
    // objects themselves are not deleted, only forgotten.
    if (objects_.isEmpty())
        return;
    beginRemoveRows(QModelIndex(), 0, objects_.size() - 1);
    objects_.clear();
    pictures_.clear();
    positions_.clear();
    endRemoveRows();
}

clf::Object* ObjectsModel::objectAt(const QModelIndex& index) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= objects_.size())
        return nullptr;
    return objects_.at(index.row());
}

QModelIndexList ObjectsModel::indexesOf(const clf::Object* object) const
{
    QModelIndexList indexes;
    // indexOf finds the first match, so an object listed twice still gives one index. The cast
    // only matches the list's element type.
    const int row = objects_.indexOf(const_cast<clf::Object*>(object));
    if (row >= 0)
        indexes.append(index(row, 0));
    return indexes;
}

void ObjectsModel::fill()
{
    clear();
    if (!root_)
        return;
    QList<clf::Object*> listed;
    // A root that is neither a part nor a project leaves the model empty. Containers may be null,
    // which is why each is tested before it is counted.
    if (auto* part = dynamic_cast<clf::Part*>(root_)) {
        for (Container<clf::Shape>* shapes :
             {part->points(), part->lines(), part->facets(), part->solids(), part->shapes()}) {
            for (int i = 0; shapes && i < shapes->count(); ++i)
                listed.append(shapes->at(i));
        }
        if (Container<clf::Part>* parts = part->parts())
            for (int i = 0; i < parts->count(); ++i)
                listed.append(parts->at(i));
    } else if (auto* project = dynamic_cast<clf::Project*>(root_)) {
        if (Container<clf::Part>* parts = project->parts())
            for (int i = 0; i < parts->count(); ++i)
                listed.append(parts->at(i));
    }
    initIconResources();
    // One picture serves all the rows; copies of a QPixmap share their data, so long lists stay
    // cheap.
    const QPixmap picture(QStringLiteral(":icons/sourceMaterial.png"));
    QPoint position(0, 0);
    for (clf::Object* object : listed) {
        // A null entry uses up neither a row nor a grid cell, since the position advances only
        // after a row is added.
        if (!object)
            continue;
        addObject(object, position, picture);
        position = nextPosition(position);
    }
}

int ObjectsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : objects_.size();
}

int ObjectsModel::columnCount(const QModelIndex& parent) const
{
    Q_UNUSED(parent)
    if (viewerType_ == IconsType || viewerType_ == ThumbnailsType)
        return 1;
    if (viewerType_ == DetailsType)
        return columns_.size();
    return 0;
}

clf::ExplorerAttrib* ObjectsModel::columnAttribute(int column) const
{
    // Throws rather than returning null, so callers use the result without testing it.
    if (column < 0 || column >= columns_.size())
        throw clf::Exception("Index out of range\n");
    return columns_.at(column);
}

QVariant ObjectsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= objects_.size())
        return QVariant();
    const int row = index.row();
    clf::Object* object = objects_.at(row);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        if (!object)
            return QVariant();
        if (viewerType_ == IconsType || viewerType_ == ThumbnailsType)
            return object->name().toQString();
        if (viewerType_ == DetailsType) {
            // Rows can hold objects of other types, because fill lists all kinds of children of
            // the root. The columns belong to type_, so such objects show just their name, in
            // column 0.
            if (object->isA(type_))
                return columnAttribute(index.column())->getVal(object).toQVariant();
            if (index.column() == 0)
                return object->name().toQString();
        }
        return QVariant();
    case Qt::DecorationRole:
        // Scaled on each request to fit within 60 by 60 with its proportions kept: a 120 by 60
        // picture becomes 60 by 30. Qt::UserRole returns the picture unscaled.
        if (index.column() == 0)
            return QIcon(pictures_.at(row).scaled(60, 60, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        return QVariant();
    case Qt::UserRole:
        return pictures_.at(row);
    case Qt::UserRole + 1:
        return positions_.at(row);
    default:
        return QVariant();
    }
}

bool ObjectsModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || index.row() >= objects_.size())
        return false;
    // Closing an editor without changing the text ends here, so nothing is written and the form is
    // not refreshed.
    if (value == data(index, Qt::DisplayRole))
        return false;
    clf::Object* object = objects_.at(index.row());
    // Icons rename the object directly. The other presentations write through the attribute of the
    // index's column, and columnAttribute throws if there is no such column.
    if (viewerType_ == IconsType) {
        if (object)
            object->setName(value.toString());
    } else if (object) {
        columnAttribute(index.column())->setVal(object, clf::Variant(value), true);
    }
    emit dataChanged(index, index);
    if (Form::currentForm)
        Form::currentForm->refresh();
    return true;
}

QVariant ObjectsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && !columns_.isEmpty()
        && viewerType_ == DetailsType && section >= 0 && section < columns_.size())
        return columns_.at(section)->label();
    return QVariant();
}

QStringList ObjectsModel::mimeTypes() const
{
    return {payloadType()};
}

QMimeData* ObjectsModel::mimeData(const QModelIndexList& indexes) const
{
    // The layout is the token, then picture, position and 64-bit handle for each row. readPayload
    // reads the same order and widths, so the two must change together. The unlock question is put
    // once per call, before the loop, however many rows are dragged.
    QByteArray payload;
    QDataStream stream(&payload, QIODevice::WriteOnly);
    stream << ObjectHandles::token();
    // A project the user keeps locked gives a payload without records.
    const bool keptLocked = project_ && project_->askToUnlock();
    for (const QModelIndex& index : indexes) {
        if (keptLocked)
            break;
        if (!index.isValid() || index.row() >= objects_.size())
            continue;
        const int row = index.row();
        stream << pictures_.at(row) << positions_.at(row)
               << static_cast<quint64>(ObjectHandles::handleFor(objects_.at(row)));
    }
    // The caller takes ownership of the returned data.
    auto* data = new QMimeData;
    data->setData(payloadType(), payload);
    return data;
}

QList<ObjectsModel::Record> ObjectsModel::readPayload(const QByteArray& payload, const clf::Type& type)
{
    QList<Record> records;
    QDataStream stream(payload);
    quint64 token = 0;
    stream >> token;
    // The token is checked before any record is read, so a payload with a different one yields an
    // empty list.
    if (stream.status() != QDataStream::Ok || token != ObjectHandles::token())
        return records;
    while (!stream.atEnd()) {
        Record record;
        quint64 handle = 0;
        stream >> record.picture >> record.position >> handle;
        // An incomplete record ends the reading but earlier ones are kept: a payload cut within
        // the handle of its third record can still give the first two. A handle that resolves to
        // null only skips its own record.
        if (stream.status() != QDataStream::Ok)
            break;
        record.object = ObjectHandles::resolve(handle, type);
        if (record.object)
            records.append(record);
    }
    return records;
}

bool ObjectsModel::dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                                const QModelIndex& parent)
{
    if (!data || !data->hasFormat(payloadType()))
        return false;
    if (action == Qt::IgnoreAction)
        return true;
    if (column > 0)
        return false;
    // A move is answered with a message and reported as handled, though no row is added.
    if (action == Qt::MoveAction) {
        clf::kernelHooks().messageBox(0, tr("Unable to move data."));
        return true;
    }
    if (action != Qt::CopyAction)
        return true;
    // A drop on a row inserts before it, a drop between rows uses that place, and others append.
    // With five rows, a drop on row 2 gives 2, while row 9 or row -1 without a parent gives 5.
    int insertion = objects_.size();
    if (parent.isValid())
        insertion = parent.row();
    else if (row >= 0)
        insertion = qMin(row, objects_.size());
    bool inserted = false;
    for (const Record& record : readPayload(data->data(payloadType()), type_)) {
        // Also catches an object that occurs twice in one payload, as the first record is already
        // in the list by then.
        if (objects_.contains(record.object)) {
            clf::kernelHooks().messageBox(0, tr("Object already exists."));
            continue;
        }
        beginInsertRows(QModelIndex(), insertion, insertion);
        objects_.insert(insertion, record.object);
        pictures_.insert(insertion, record.picture);
        positions_.insert(insertion, record.position);
        endInsertRows();
        // Keeps the payload's order: two records dropped at 2 end up in rows 2 and 3.
        ++insertion;
        inserted = true;
    }
    // Runs once for the whole drop, after all rows are in, and not at all if every record was
    // refused.
    if (inserted)
        dataDropped();
    return true;
}

Qt::DropActions ObjectsModel::supportedDropActions() const
{
    // Until a picture view has handed over a pick, only moves are offered, and dropMimeData turns
    // those down. Qt's default for the drag actions also comes from this value.
    return copyDropEnabled_ ? Qt::CopyAction | Qt::MoveAction : Qt::MoveAction;
}

bool ObjectsModel::removeRows(int row, int count, const QModelIndex& parent)
{
    if (parent.isValid() || row >= objects_.size() || row + count <= 0 || count <= 0)
        return false;
    // The range is trimmed to the existing rows. With five rows, row -1 and count 3 remove rows 0
    // and 1, and row 3 and count 10 remove rows 3 and 4.
    const int first = qMax(row, 0);
    const int last = qMin(row + count - 1, objects_.size() - 1);
    beginRemoveRows(QModelIndex(), first, last);
    // Goes backwards so that the indexes still to be removed do not shift.
    for (int i = last; i >= first; --i) {
        objects_.removeAt(i);
        pictures_.removeAt(i);
        positions_.removeAt(i);
    }
    endRemoveRows();
    dataDropped();
    return true;
}

Qt::ItemFlags ObjectsModel::flags(const QModelIndex& index) const
{
    // The empty area accepts drops too; they arrive in dropMimeData with an invalid parent.
    if (!index.isValid())
        return Qt::ItemIsDropEnabled | Qt::ItemIsEnabled;
    return Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled
           | Qt::ItemIsEnabled;
}

} // namespace clv
