/*
 * Links a property set to its drawing: builds it by class name, passes font changes on to it and
 * prepares the init strings of a text drawing. The set's cached drawing is the shared state,
 * filled by ConstruitDessinParNom and used by ChangePoliceDessin.
 */
#include "paper/layout/dessinparnom.h"

#include "paper/layout/champsblocomr.h"
#include "paper/layout/tomr_gcustom.h"
#include "paper/layout/tpropappliomr.h"
#include "platform/tfont.h"

TOMR_GCustom* ConstruitDessinParNom(TPropAppliOMR& Jeu, const QString& Classe, TCustomPage* Page,
                                    const QStringList& Chaines)
{
    std::unique_ptr<TCustomOMR> d = CreeOMRParNom(Classe, Page, Chaines);
    auto* dessin = dynamic_cast<TOMR_GCustom*>(d.get());
    if (dessin == nullptr)
        return nullptr;
    // Released only once the cast has succeeded: an object of another type is still destroyed by d
    // on the early return.
    d.release();
    dessin->Detourage = Jeu.Detourage;
    dessin->SetTransparent(Jeu.Transparent);
    Jeu.SetObjetDessin(dessin);
    return dessin;
}

QString StylePoliceOMR(const TFont& Police)
{
    return QString::number(Police.Style().toInt());
}

void ChangePoliceDessin(TPropAppliOMR& Jeu, const TFont& Police)
{
    if (TFont* p = Jeu.PoliceQuestions())
        p->Assign(Police);
    // The set is marked modified even when it has no question font or no drawing yet.
    Jeu.SetModified(true);
    if (TOMR_GCustom* d = Jeu.ObjetDessin()) {
        TFont copie(Police);
        d->SetFontElemEnCours(&copie);
        d->Refresh();
    }
}

QStringList ChainesInitTexteOMR(const QString& Texte, qint32 LgMax, const TFont& Police, qint32 AlignH,
                                qint32 AlignV, bool Etaler)
{
    return {Texte,
            QString::number(LgMax),
            Police.Name(),
            QString::number(Police.Size()),
            StylePoliceOMR(Police),
            QString::number(qint32(Police.Color())),
            QStringLiteral("0"),
            QString::number(AlignH),
            QString::number(AlignV),
            DrapeauOMR(Etaler)};
}
