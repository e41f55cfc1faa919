#pragma once
// The fields identifying an existing record for a database action, with what
// to do when such a record exists: show a message or an HTML text, refuse
// the addition, go to a page. Those choices follow the items in the list's
// block.
#include "survey/document/tactobjident.h"
#include "survey/document/tlactobjets.h"

class TLActObjIdent : public TLActObjets<TActObjIdent>
{
public:
    QString ClassName() const override { return QStringLiteral("TLActObjIdent"); }

    void LoadItems(TStream& flx) override;
    void SaveItems(TStream& flx) override;
    void Init() override;
    // The items, then the seven choices.
    void Assign(const TLActObjIdent& Source);

    bool IsAfficheMessage = false;
    QString AfficheMessage;
    bool IsAfficheHTML = false;
    QString AfficheHTML;
    bool IsInterdireAjout = false;
    bool IsAffichePage = false;
    qint32 AffichePage = 0; // page number
};
