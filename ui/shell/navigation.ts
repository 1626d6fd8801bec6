import type { LucideIcon } from "lucide-react";
import {
  Clock,
  Database,
  FileText,
  Layers,
  LayoutGrid,
  SquareCheckBig,
  Upload,
} from "lucide-react";

/** The seven views, in navigation order; each identifier is also the URL fragment. */
export const VIEW_IDS = [
  "dashboard",
  "curriculum",
  "tasks",
  "resources",
  "focus",
  "import",
  "data",
] as const;

export type ViewId = (typeof VIEW_IDS)[number];

export interface ViewEntry {
  id: ViewId;
  label: string;
  icon: LucideIcon;
}

export const VIEWS: readonly ViewEntry[] = [
  { id: "dashboard", label: "Visão geral", icon: LayoutGrid },
  { id: "curriculum", label: "Currículo", icon: Layers },
  { id: "tasks", label: "Tarefas e marcos", icon: SquareCheckBig },
  { id: "resources", label: "Notas e recursos", icon: FileText },
  { id: "focus", label: "Tempo de estudo", icon: Clock },
  { id: "import", label: "Importar dados", icon: Upload },
  { id: "data", label: "Dados e backups", icon: Database },
];

/** What a navigation hands the view it opens; each view reads only the fields it knows. */
export interface NavigationTarget {
  subjectId?: string;
  taskId?: string;
  resourceId?: string;
  create?: "subject" | "task" | "note" | "link";
  importKind?: "curriculum" | "tasks" | "resources";
}

export type Navigate = (view: ViewId, target?: NavigationTarget) => void;

/** The skip link's target: following it must not change the view. */
export const MAIN_CONTENT_FRAGMENT = "#main-content";

export function isViewId(value: string): value is ViewId {
  return (VIEW_IDS as readonly string[]).includes(value);
}

/** The view named by a URL fragment ("#tasks"); anything else opens the dashboard. */
export function viewFromFragment(fragment: string): ViewId {
  const name = fragment.startsWith("#") ? fragment.slice(1) : fragment;
  return isViewId(name) ? name : "dashboard";
}

export function viewLabel(view: ViewId): string {
  return VIEWS.find((entry) => entry.id === view)?.label ?? "";
}

/** What the dashboard, curriculum, tasks, resources and import views receive. */
export interface ViewProps {
  navigate: Navigate;
  target: NavigationTarget | undefined;
}
