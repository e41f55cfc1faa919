/*
 * Asks the user for a colour, a font or a set of ticked lines, each along the same path: an
 * installed handler answers first, then the answer is false if there is no QApplication, and only
 * then does a modal dialog open over the active window. After a real dialog, the caller's variable
 * is written only once the choice is accepted. The handlers live in function-local statics, and
 * the setters swap them and hand back the old one.
 */
#include "platform/choixdialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

ColorDialogHandler& CouleurHandler()
{
    static ColorDialogHandler handler;
    return handler;
}

FontDialogHandler& PoliceHandler()
{
    static FontDialogHandler handler;
    return handler;
}

CochesDialogHandler& CochesHandler()
{
    static CochesDialogHandler handler;
    return handler;
}

// The cast fails both with no application object and with a plain QCoreApplication, under which
// creating a widget would abort the process.
bool AvecFenetres()
{
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

} // namespace

bool AskColor(TColor& couleur)
{
    if (CouleurHandler())
        return CouleurHandler()(couleur);
    if (!AvecFenetres())
        return false;
    const QColor choix = QColorDialog::getColor(ToQColor(couleur), QApplication::activeWindow());
    if (!choix.isValid())
        return false;
    couleur = FromQColor(choix);
    return true;
}

bool AskFont(TFont& police)
{
    if (PoliceHandler())
        return PoliceHandler()(police);
    if (!AvecFenetres())
        return false;
    bool ok = false;
    // A font sized in pixels reports a point size of -1; the old size is then kept below.
    const QFont choix = QFontDialog::getFont(&ok, police.ToQFont(), QApplication::activeWindow());
    if (!ok)
        return false;
    // The dialog has no colour: the font keeps its own.
    TFont resultat(choix.family(), choix.pointSize() > 0 ? choix.pointSize() : police.Size(), {},
                   police.Color());
    // Built from the choice alone, so a style unticked in the dialog is dropped rather than
    // carried over from `police`.
    TFontStyles style;
    if (choix.bold())
        style |= TFontStyle::fsBold;
    if (choix.italic())
        style |= TFontStyle::fsItalic;
    if (choix.underline())
        style |= TFontStyle::fsUnderline;
    if (choix.strikeOut())
        style |= TFontStyle::fsStrikeOut;
    resultat.SetStyle(style);
    police = resultat;
    return true;
}

ColorDialogHandler SetColorDialogHandler(ColorDialogHandler handler)
{
    return std::exchange(CouleurHandler(), std::move(handler));
}

FontDialogHandler SetFontDialogHandler(FontDialogHandler handler)
{
    return std::exchange(PoliceHandler(), std::move(handler));
}

bool AskCoches(const QString& Titre, const QString& Texte, const QStringList& Elements, QList<int>& Coches)
{
    if (CochesHandler())
        return CochesHandler()(Titre, Texte, Elements, Coches);
    if (!AvecFenetres())
        return false;
    // The dialog is on the stack and parents the widgets made below, so each return frees them
    // all.
    QDialog dialogue(QApplication::activeWindow());
    dialogue.setObjectName(QStringLiteral("Coches"));
    dialogue.setWindowTitle(Titre);
    auto* mise = new QVBoxLayout(&dialogue);
    auto* texte = new QLabel(Texte, &dialogue);
    texte->setObjectName(QStringLiteral("Texte"));
    texte->setWordWrap(true);
    mise->addWidget(texte);
    auto* liste = new QListWidget(&dialogue);
    liste->setObjectName(QStringLiteral("Liste"));
    for (const QString& e : Elements) {
        auto* ligne = new QListWidgetItem(e, liste);
        ligne->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        // An item shows a check box only once it has a check state; the flag alone would leave
        // nothing to tick.
        ligne->setCheckState(Qt::Unchecked);
    }
    if (liste->count() > 0)
        liste->setCurrentRow(0);
    mise->addWidget(liste);
    auto* boutons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialogue);
    boutons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("OKBtn"));
    boutons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("CancelBtn"));
    boutons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Annuler"));
    boutons->button(QDialogButtonBox::Ok)->setDefault(true);
    QObject::connect(boutons, &QDialogButtonBox::accepted, &dialogue, &QDialog::accept);
    QObject::connect(boutons, &QDialogButtonBox::rejected, &dialogue, &QDialog::reject);
    mise->addWidget(boutons);
    liste->setFocus();
    if (dialogue.exec() != QDialog::Accepted)
        return false;
    // Cleared only after OK, so cancelling keeps the caller's list. With the first and third lines
    // ticked the loop gives 0 and 2; with none ticked the answer is still true, with an empty
    // list.
    Coches.clear();
    for (int i = 0; i < liste->count(); ++i)
        if (liste->item(i)->checkState() == Qt::Checked)
            Coches << i;
    return true;
}

CochesDialogHandler SetCochesDialogHandler(CochesDialogHandler handler)
{
    return std::exchange(CochesHandler(), std::move(handler));
}
