#include "my_dialogs/file_list.h"

#include <QAbstractFileIconProvider>
#include <QApplication>
#include <QDir>
#include <QFileSystemModel>
#include <QStyle>
#include <QItemSelectionModel>
#include <QListView>
#include <QScroller>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <algorithm>

namespace tavoru::dialogs {

namespace {

const QColor kOddRow(29, 49, 86);
const QColor kEvenRow(39, 57, 90);
const QColor kSelectedRow(90, 100, 120);

// 16 px bars in light grey (0.9 of full intensity) at opacity 0.4.
const char* const kScrollBarStyle =
    "QScrollBar:vertical { width: 16px; background: transparent; margin: 0; }"
    "QScrollBar:horizontal { height: 16px; background: transparent; margin: 0; }"
    "QScrollBar::handle { background: rgba(230, 230, 230, 102); border-radius: 4px; }"
    "QScrollBar::handle:vertical { min-height: 24px; }"
    "QScrollBar::handle:horizontal { min-width: 24px; }"
    "QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; }"
    "QScrollBar::add-page, QScrollBar::sub-page { background: transparent; }";

// List rows as wide as the list, so that their colours run across it.
class RowDelegate : public QStyledItemDelegate {
 public:
  explicit RowDelegate(QListView* view) : QStyledItemDelegate(view), view_(view) {}
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    if (view_->viewMode() == QListView::ListMode) {
      size.setWidth(std::max(size.width(), view_->viewport()->width()));
      size.setHeight(std::max(size.height(), kListRowHeight));
    }
    return size;
  }

 private:
  static constexpr int kListRowHeight = 28;
  QListView* view_;
};

// Folders and files told apart by the style's own two icons, whatever icon
// theme the system has (or lacks). The model asks from its own thread, so the
// icons are made beforehand, on the UI thread.
class StyleIcons : public QAbstractFileIconProvider {
 public:
  StyleIcons()
      : folder_(QApplication::style()->standardIcon(QStyle::SP_DirIcon)),
        file_(QApplication::style()->standardIcon(QStyle::SP_FileIcon)) {}
  QIcon icon(IconType type) const override { return type == Folder ? folder_ : file_; }
  QIcon icon(const QFileInfo& info) const override { return info.isDir() ? folder_ : file_; }

 private:
  QIcon folder_;
  QIcon file_;
};

}  // namespace

FileList::FileList(bool folders_only, bool multiselect, QWidget* parent) : QWidget(parent) {
  model_ = new QFileSystemModel(this);
  model_->setReadOnly(true);
  icons_ = std::make_unique<StyleIcons>();
  model_->setIconProvider(icons_.get());
  model_->setNameFilterDisables(false);  // unmatched files are hidden, not greyed
  model_->setFilter(folders_only ? QDir::AllDirs | QDir::NoDotAndDotDot
                                 : QDir::AllDirs | QDir::Files | QDir::NoDotAndDotDot);

  view_ = new QListView(this);
  view_->setObjectName(QStringLiteral("filechooser_view"));
  model_->sort(0, Qt::AscendingOrder);  // by name, folders first
  view_->setModel(model_);
  view_->setFocusPolicy(Qt::NoFocus);  // the keys stay with the dialog
  view_->setSelectionMode(multiselect ? QAbstractItemView::ExtendedSelection
                                      : QAbstractItemView::SingleSelection);
  view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view_->setUniformItemSizes(true);
  view_->setItemDelegate(new RowDelegate(view_));
  view_->setResizeMode(QListView::Adjust);
  view_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  view_->setStyleSheet(QString::fromLatin1(kScrollBarStyle));
  view_->setFrameShape(QFrame::NoFrame);
  QPalette palette = view_->palette();
  for (auto group : {QPalette::Active, QPalette::Inactive}) {
    palette.setColor(group, QPalette::Base, kOddRow);
    palette.setColor(group, QPalette::AlternateBase, kEvenRow);
    palette.setColor(group, QPalette::Highlight, kSelectedRow);
    palette.setColor(group, QPalette::HighlightedText, Qt::white);
    palette.setColor(group, QPalette::Text, Qt::white);
  }
  view_->setPalette(palette);
  QScroller::grabGesture(view_->viewport(), QScroller::LeftMouseButtonGesture);
  apply_presentation(false);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(view_);

  connect(view_, &QListView::clicked, this, &FileList::enter);
  connect(view_->selectionModel(), &QItemSelectionModel::selectionChanged, this, &FileList::selection_changed);
}

// The model goes first: its thread may still be asking for icons.
FileList::~FileList() { delete model_; }

void FileList::set_folder(const QString& folder) {
  if (folder == folder_) return;
  // Cleared while the old folder is still the current one: the selection's
  // listeners must not see the new folder before its change is announced.
  view_->clearSelection();
  folder_ = folder;
  view_->setRootIndex(model_->setRootPath(folder));
  view_->scrollToTop();
  emit folder_changed();
}

void FileList::set_patterns(const QStringList& patterns) {
  // "*" alone needs no filtering; the model would otherwise test every name.
  model_->setNameFilters(patterns == QStringList{QStringLiteral("*")} ? QStringList() : patterns);
}

QStringList FileList::patterns() const {
  return model_->nameFilters().isEmpty() ? QStringList{QStringLiteral("*")} : model_->nameFilters();
}

QStringList FileList::selection() const {
  QModelIndexList indexes = view_->selectionModel()->selectedIndexes();
  std::sort(indexes.begin(), indexes.end(), [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
  QStringList paths;
  for (const QModelIndex& index : indexes) {
    if (index.column() == 0 && !model_->isDir(index)) paths << model_->filePath(index);
  }
  return paths;
}

void FileList::select_names(const QStringList& names) {
  QItemSelection selection;
  for (const QString& name : names) {
    const QModelIndex index = model_->index(QDir(folder_).filePath(name));
    if (index.isValid()) selection.select(index, index);
  }
  view_->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
}

void FileList::enter(const QModelIndex& index) {
  if (index.isValid() && model_->isDir(index)) set_folder(model_->filePath(index));
}

bool FileList::is_icon_presentation() const { return view_->viewMode() == QListView::IconMode; }

void FileList::toggle_presentation() { apply_presentation(!is_icon_presentation()); }

void FileList::apply_presentation(bool icons) {
  if (icons) {
    view_->setViewMode(QListView::IconMode);
    view_->setAlternatingRowColors(false);
    view_->setGridSize(QSize(112, 96));
    view_->setIconSize(QSize(48, 48));
    view_->setWordWrap(true);
    view_->setMovement(QListView::Static);
  } else {
    view_->setViewMode(QListView::ListMode);
    view_->setGridSize(QSize());
    view_->setIconSize(QSize(20, 20));
    view_->setWordWrap(false);
    view_->setAlternatingRowColors(true);
    view_->setSpacing(0);
  }
  view_->setSelectionRectVisible(false);
  view_->viewport()->update();
}

}  // namespace tavoru::dialogs
