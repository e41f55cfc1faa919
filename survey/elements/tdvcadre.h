#pragma once
// A frameset page that splits the browser window into a header frame and a
// main frame, each loaded from its own generated page file; the elements up
// to its end marker are generated into those pages.
#include "base/tlist2int.h"
#include "survey/model/tobjetdv.h"

class TDVCadre : public TObjetDV
{
public:
    DECLARE_CLASS_NAME(TDVCadre, TObjetDV)
    using TObjetDV::TObjetDV;

    QString GetTypeObjet() const override;
    void Init(const QString& Fld) override;
    void Actualise(TInfoObjetDV& IODV) override;
    void SetQuestionsParTheme(const TList2Int& TLI) override;
    void GetHTML(TObject* Sender, TStringList& TSL, bool Tableau) override;
    int GetHTML2(TObject* Sender, TLDVPageHTML* PHtm, int IdxPHtm, TList2Int* TLQParTheme,
                 QList<TObject*>* LDV, bool InTableau, int& Index) override;

    qint32 NbFrame = 0;
    qint32 Hauteur1 = 50; // pixels: height of the header frame
    // Per theme of the document: its question count and its duration.
    TList2Int TLI;
    QString Fichier; // the page file, taken during the refresh walk
};

class TDVFinCadre : public TObjetDV
{
public:
    DECLARE_CLASS_NAME(TDVFinCadre, TObjetDV)
    using TObjetDV::TObjetDV;

    QString GetTypeObjet() const override;
    void Init(const QString& Fld) override;
};
