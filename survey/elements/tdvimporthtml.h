#pragma once
// A region taken from an HTML page of the designer's own: its form fields
// became questions of the document, and the page kept in the document is
// written in place of the elements of the region.
#include "survey/model/tobjetdv.h"

class TDVImportHTML : public TObjetDV
{
public:
    DECLARE_CLASS_NAME(TDVImportHTML, TObjetDV)
    using TObjetDV::TObjetDV;

    void SaveStream(TStream& Flx) override;
    void LoadStream(TStream& Flx) override;
    QString GetTypeObjet() const override;
    void Init(const QString& Fld) override;
    void Actualise(TInfoObjetDV& IODV) override;
    void GetFichierAttached(TStringList& TSL) override;
    void CopierFichierAttache(const QString& Path, TCopiesRessources& Copies) override;
    void GetHTML(TObject* Sender, TStringList& TSL, bool Tableau) override;
    int GetHTML2(TObject* Sender, TLDVPageHTML* PHtm, int IdxPHtm, TList2Int* TLQParTheme,
                 QList<TObject*>* LDV, bool InTableau, int& Index) override;

    const QString& FichierModele() const { return FFichierModele; }
    // Imports the page: its form fields become questions that follow this
    // element, closed by a new end marker.
    void SetFichierModele(const QString& Fichier) { Importation(Fichier); }
    bool ImportEnCours() const { return FImportEnCours; }

    bool StockerFichier = true;
    QString HTMLStocker; // the page as kept in the document

private:
    void Importation(const QString& Fichier);
    // The kept page with its fields named after the questions as they now
    // stand.
    QString MiseAjourQuestionnaire();

    bool FImportEnCours = false;
    QString FFichierModele;
};

class TDVFinImportHTML : public TObjetDV
{
public:
    DECLARE_CLASS_NAME(TDVFinImportHTML, TObjetDV)
    using TObjetDV::TObjetDV;

    QString GetTypeObjet() const override;
    TObjetDV* GetContainer() const override;
    void Init(const QString& Fld) override;
    void Actualise(TInfoObjetDV& IODV) override;
};
