/*
 * Funnels index and edit-text changes of the combo through Signale to one OnChange callback. The
 * methods that must stay silent wrap their work in PushOnChange and PopOnChange, which set the
 * callback aside and bring it back. FNoChangeByItemIndex decides whether SetText and SetItemIndex
 * are silent too, and whether a list change drops the selection.
 */
#include "entry/shell/tmarlcxcombobox.h"

#include <QLineEdit>

TMarlcxComboBox::TMarlcxComboBox(QWidget* parent) : QComboBox(parent)
{
    connect(this, &QComboBox::currentIndexChanged, this, [this](int) { Signale(); });
    connect(this, &QComboBox::editTextChanged, this, [this](const QString&) { Signale(); });
}

void TMarlcxComboBox::Signale()
{
    if (OnChange)
        OnChange(*this);
}

void TMarlcxComboBox::PushOnChange()
{
    // Only the outermost push saves the handler; a nested one would overwrite it with the empty
    // one. Assign OnChange outside a push/pop pair, as the last pop replaces it.
    if (cptOnChangeIsPush == 0) {
        saveOnChange = std::move(OnChange);
        // A moved-from std::function has no specified content, so it is emptied explicitly for the
        // test in Signale.
        OnChange = nullptr;
    }
    ++cptOnChangeIsPush;
}

void TMarlcxComboBox::PopOnChange()
{
    if (cptOnChangeIsPush <= 0)
        return;
    if (--cptOnChangeIsPush == 0) {
        OnChange = std::move(saveOnChange);
        saveOnChange = nullptr;
    }
}

void TMarlcxComboBox::EcritTexte(const QString& value)
{
    if (currentText() == value)
        return;
    if (isEditable()) {
        setEditText(value);
    } else {
        // A text that matches no item gives -1, which clears the selection.
        const int i = findText(value);
        setCurrentIndex(i);
    }
}

void TMarlcxComboBox::SetText(const QString& value)
{
    if (FNoChangeByItemIndex)
        SetTextNoChange(value);
    else
        EcritTexte(value);
}

void TMarlcxComboBox::SetItemIndex(int index)
{
    if (FNoChangeByItemIndex)
        SetItemIndexNoChange(index);
    else
        setCurrentIndex(index);
}

void TMarlcxComboBox::ApresChangementListe()
{
    if (FNoChangeByItemIndex)
        SetItemIndexNoChange(-1);
}

void TMarlcxComboBox::AddItem(const QString& item, QObject* aObject)
{
    // QComboBox selects the first item added to an empty list by itself, which would otherwise
    // fire OnChange.
    PushOnChange();
    addItem(item, aObject ? QVariant::fromValue(aObject) : QVariant());
    PopOnChange();
    ApresChangementListe();
}

void TMarlcxComboBox::Clear()
{
    // Unlike ClearNoChange, this leaves OnChange active, so losing a selected item is reported.
    clear();
}

void TMarlcxComboBox::ClearNoChange()
{
    PushOnChange();
    clear();
    PopOnChange();
}

void TMarlcxComboBox::DeleteSelected()
{
    const int i = currentIndex();
    if (i < 0)
        return;
    removeItem(i);
    ApresChangementListe();
}

void TMarlcxComboBox::ItemsAssignNoChange(const QStringList& src)
{
    PushOnChange();
    clear();
    addItems(src);
    PopOnChange();
    ApresChangementListe();
}

void TMarlcxComboBox::ItemsDeleteNoChange(int i)
{
    PushOnChange();
    if (i >= 0 && i < count())
        removeItem(i);
    PopOnChange();
    ApresChangementListe();
}

void TMarlcxComboBox::SetItemIndexNoChange(int index)
{
    PushOnChange();
    setCurrentIndex(index);
    PopOnChange();
}

void TMarlcxComboBox::SetTextNoChange(const QString& value)
{
    PushOnChange();
    EcritTexte(value);
    PopOnChange();
}
