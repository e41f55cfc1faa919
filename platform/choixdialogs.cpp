#include "platform/choixdialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QFontDialog>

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
    const QFont choix = QFontDialog::getFont(&ok, police.ToQFont(), QApplication::activeWindow());
    if (!ok)
        return false;
    // The dialog has no colour: the font keeps its own.
    TFont resultat(choix.family(), choix.pointSize() > 0 ? choix.pointSize() : police.Size(), {},
                   police.Color());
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
