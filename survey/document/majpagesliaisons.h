#pragma once
// Brings the answer links' page numbers up to date after edits: a link
// whose source question now lies on another page joins the group of that
// page. The document runs it when it rebuilds its parent links, on the
// links of its options.
class TListPageLiaison;

void MajPagesLiaisons(TListPageLiaison& Liaisons);
