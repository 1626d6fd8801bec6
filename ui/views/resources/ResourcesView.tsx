import { useCallback, useEffect, useMemo, useRef, useState } from "react";
import { Link2, Plus } from "lucide-react";
import type { Resource } from "../../../model";
import { useStudy } from "../../../session";
import { EmptyState } from "../../shell/EmptyState";
import type { NavigationTarget, ViewProps } from "../../shell/navigation";
import { PageHeading } from "../../shell/PageHeading";
import { ADDRESS_INVALID, CreationDialog, TITLE_MISSING, type NewMaterial } from "./CreationDialog";
import { MaterialEditor, NoSelection, type EditorChange } from "./MaterialEditor";
import { MaterialFilters } from "./MaterialFilters";
import { MaterialList } from "./MaterialList";
import { filterMaterials, newestFirst, NO_FILTERS, shownValue, type Filters } from "./materialList";
import { draftOf } from "./draftStore";
import { useResourceDrafts } from "./useResourceDrafts";
import { isWebAddress } from "./webAddress";
import { focusIsLost, focusWhenLost, mainRegion } from "../../shell/lostFocus";

type DialogKind = "note" | "link" | null;

interface PendingCreation {
  knownIds: ReadonlySet<string>;
  title: string;
}

function creationOf(target: NavigationTarget | undefined): DialogKind {
  return target?.create === "note" || target?.create === "link" ? target.create : null;
}

/** Notes in Markdown and web references, each optionally tied to a subject. */
const searchField = () =>
  document.querySelector<HTMLElement>('input[aria-label="Pesquisar materiais"]');

export function ResourcesView({ navigate, target }: ViewProps) {
  const { data, dispatch, error, storageKind } = useStudy();
  const { resources, subjects } = data;
  const { drafts, restoredSelection, edit, saveNow, forget } = useResourceDrafts({
    resources,
    subjects,
    error,
    storageKind,
    dispatch,
  });

  const restored = target?.resourceId === undefined ? restoredSelection : null;
  const [selectedId, setSelectedId] = useState<string | null>(target?.resourceId ?? restored);
  const [detailShown, setDetailShown] = useState(
    target?.resourceId !== undefined || restored !== null,
  );
  const [filters, setFilters] = useState<Filters>({
    ...NO_FILTERS,
    subject: target?.subjectId ?? "all",
  });
  const [dialog, setDialog] = useState<DialogKind>(creationOf(target));
  const [creationError, setCreationError] = useState("");
  const [creating, setCreating] = useState(false);
  const [preview, setPreview] = useState(false);
  const [pendingCreation, setPendingCreation] = useState<PendingCreation | null>(null);
  const [seenTarget, setSeenTarget] = useState(target);

  // A new navigation target while the view is shown.
  if (target !== seenTarget) {
    setSeenTarget(target);
    if (target?.resourceId !== undefined) {
      setSelectedId(target.resourceId);
      setDetailShown(true);
    }
    if (target?.subjectId !== undefined) setFilters({ ...filters, subject: target.subjectId });
    const kind = creationOf(target);
    if (kind !== null) {
      setDialog(kind);
      setCreationError("");
    }
  }

  const selected = resources.find((resource) => resource.id === selectedId);
  if (selectedId !== null && !selected) {
    setSelectedId(null);
    setDetailShown(false);
  }

  // The material a creation produced, once it appears in the document.
  if (pendingCreation !== null) {
    const created = resources.find(
      (resource) =>
        !pendingCreation.knownIds.has(resource.id) && resource.title === pendingCreation.title,
    );
    if (created) {
      setPendingCreation(null);
      setSelectedId(created.id);
      setDetailShown(true);
      setPreview(false);
      setDialog(null);
    }
  }

  // On a narrow screen one pane shows at a time, and the control pressed goes with the pane it
  // was in: the pane shown next takes the focus (the editor's way back, or the material chosen).
  const workspaceRef = useRef<HTMLDivElement>(null);
  const paneShown = useRef(detailShown);
  useEffect(() => {
    if (paneShown.current === detailShown) return;
    paneShown.current = detailShown;
    // A focused control in the pane just hidden has lost the focus, whether or not the browser
    // has moved it to the page yet.
    if (!focusIsLost() && document.activeElement!.getClientRects().length > 0) return;
    const root = workspaceRef.current;
    // With no material left in the list (the last one the search found was deleted), the
    // search field, or the main region when the list has no filters to show.
    const next = detailShown
      ? root?.querySelector<HTMLElement>(".editor-back")
      : (root?.querySelector<HTMLElement>(".resource-item.selected") ??
        root?.querySelector<HTMLElement>(".resource-item") ??
        searchField() ??
        mainRegion());
    next?.focus();
  }, [detailShown]);

  const ordered = useMemo(() => newestFirst(resources), [resources]);
  const visible = useMemo(
    () => filterMaterials(ordered, drafts, filters),
    [ordered, drafts, filters],
  );
  const subjectsById = useMemo(
    () => new Map(subjects.map((subject) => [subject.id, subject])),
    [subjects],
  );

  const choose = useCallback(
    (id: string) => {
      if (selectedId !== null && draftOf(drafts, selectedId)) void saveNow(selectedId);
      setSelectedId(id);
      setPreview(false);
      setDetailShown(true);
    },
    [drafts, saveNow, selectedId],
  );

  // The button pressed goes away with the filters: the search field takes the focus.
  function clearFilters() {
    setFilters(NO_FILTERS);
    focusWhenLost(searchField);
  }

  function openDialog(kind: "note" | "link") {
    setDialog(kind);
    setCreationError("");
  }

  function back() {
    if (selectedId !== null && draftOf(drafts, selectedId)) void saveNow(selectedId);
    setDetailShown(false);
  }

  async function remove(resource: Resource) {
    const confirmed = window.confirm(
      `Excluir “${resource.title}”? Esta ação não pode ser desfeita.`,
    );
    if (!confirmed) return;
    await forget(resource.id);
    await dispatch({ type: "resource.delete", id: resource.id });
    setSelectedId(null);
    setDetailShown(false);
  }

  async function create(kind: "note" | "link", material: NewMaterial) {
    if (creating || dialog === null) return;
    if (material.title === "") {
      setCreationError(TITLE_MISSING);
      return;
    }
    if (kind === "link" && !isWebAddress(material.url)) {
      setCreationError(ADDRESS_INVALID);
      return;
    }
    setCreating(true);
    setCreationError("");
    setPendingCreation({
      knownIds: new Set(resources.map((resource) => resource.id)),
      title: material.title,
    });
    try {
      const stored = await dispatch({
        type: "resource.save",
        resource: {
          type: kind,
          title: material.title,
          url: kind === "link" ? material.url : "",
          content: material.content,
          subjectId: material.subjectId,
        },
      });
      if (stored) {
        setDialog(null);
        setFilters({ search: "", type: "all", subject: material.subjectId ?? "all" });
      } else {
        setCreationError(
          storageKind === "desktop"
            ? "Não foi possível confirmar a gravação no armazenamento local. Verifique o aviso de armazenamento."
            : "O material ficou em memória, mas não foi possível confirmar a gravação. Verifique o aviso de armazenamento.",
        );
      }
    } catch {
      setPendingCreation(null);
      setCreationError("Não foi possível criar o material. Tente novamente.");
    } finally {
      setCreating(false);
    }
  }

  const emptyList =
    resources.length > 0 ? (
      <EmptyState
        title="Nenhum material encontrado"
        text="Experimente outra busca ou ajuste os filtros."
        action={
          <button type="button" className="button" onClick={clearFilters}>
            Limpar filtros
          </button>
        }
      />
    ) : (
      <EmptyState
        title="Nenhum material"
        text="Guarde uma anotação ou uma referência importante."
        action={
          <button type="button" className="button primary" onClick={() => openDialog("note")}>
            Criar primeira nota
          </button>
        }
      />
    );

  const dialogSubject =
    target?.subjectId ??
    (filters.subject !== "all" && filters.subject !== "none" ? filters.subject : null);

  return (
    <div className="resources-view">
      <PageHeading
        title="Notas e recursos"
        description="Notas em Markdown e referências por disciplina."
        actions={
          <>
            <button
              type="button"
              className="button"
              onClick={() => navigate("import", { importKind: "resources" })}
            >
              Importar JSON
            </button>
            <button type="button" className="button" onClick={() => openDialog("link")}>
              <Link2 aria-hidden="true" />
              Adicionar link
            </button>
            <button type="button" className="button primary" onClick={() => openDialog("note")}>
              <Plus aria-hidden="true" />
              Nova nota
            </button>
          </>
        }
      />

      <MaterialFilters filters={filters} subjects={subjects} onChange={setFilters} />

      <div
        ref={workspaceRef}
        className={
          detailShown && selected ? "panel resources-workspace detail" : "panel resources-workspace"
        }
      >
        <MaterialList
          materials={visible}
          drafts={drafts}
          subjects={subjectsById}
          selectedId={selectedId}
          onChoose={choose}
          empty={emptyList}
        />
        {selected ? (
          <MaterialEditor
            resource={selected}
            value={shownValue(selected, drafts)}
            draft={draftOf(drafts, selected.id)}
            subjects={subjects}
            preview={preview}
            storageError={error !== null}
            storageKind={storageKind}
            onChange={(change: EditorChange) => edit(selected, change)}
            onPreview={setPreview}
            onBack={back}
            onDelete={() => void remove(selected)}
            onRetry={() => void saveNow(selected.id)}
          />
        ) : (
          <NoSelection onAddNote={() => openDialog("note")} />
        )}
      </div>

      {dialog !== null && (
        <CreationDialog
          key={dialog}
          kind={dialog}
          subjects={subjects}
          initialSubjectId={dialogSubject}
          creating={creating}
          error={creationError}
          onSubmit={(material) => void create(dialog, material)}
          onClose={() => setDialog(null)}
        />
      )}
    </div>
  );
}
