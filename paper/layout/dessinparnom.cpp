#include "paper/layout/dessinparnom.h"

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
