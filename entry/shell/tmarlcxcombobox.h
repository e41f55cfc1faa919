#pragma once
// A combo box whose change event reports only what the operator does:
// setting the text, the index or the item list from code fires nothing.
#include <functional>
#include <QComboBox>

class TMarlcxComboBox : public QComboBox
{
public:
    using TNotifyEvent = std::function<void(TMarlcxComboBox& sender)>;

    explicit TMarlcxComboBox(QWidget* parent = nullptr);

    TNotifyEvent OnChange;

    // Suspensions nest; the event comes back when the last one is popped.
    void PushOnChange();
    void PopOnChange();

    QString Text() const { return currentText(); }
    void SetText(const QString& value);
    int ItemIndex() const { return currentIndex(); }
    void SetItemIndex(int index);
    bool NoChangeByItemIndex() const { return FNoChangeByItemIndex; }
    void SetNoChangeByItemIndex(bool value) { FNoChangeByItemIndex = value; }

    void AddItem(const QString& item, QObject* aObject = nullptr);
    void Clear();
    void ClearNoChange();
    void DeleteSelected();
    void ItemsAssignNoChange(const QStringList& src);
    void ItemsDeleteNoChange(int i);
    void SetItemIndexNoChange(int index);
    void SetTextNoChange(const QString& value);

private:
    void Signale();
    void EcritTexte(const QString& value);
    // A change of the item list leaves no item selected, as the list's own
    // change handler did.
    void ApresChangementListe();

    bool FNoChangeByItemIndex = true;
    int cptOnChangeIsPush = 0;
    TNotifyEvent saveOnChange;
};
