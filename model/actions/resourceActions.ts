import type { Resource } from "../document/types";
import type { ActionHandler } from "./types";
import { checkSubject, checkTitle, checkWebLink, isCreation } from "./checks";
import { refuse } from "./refusal";

export const saveResource: ActionHandler<"resource.save"> = (workspace, action, context) => {
  const draft = action.resource;
  checkSubject(workspace, draft.subjectId);
  const stored = isCreation(action.id)
    ? undefined
    : (workspace.resources.find((resource) => resource.id === action.id) ??
      refuse("Este material foi removido."));
  if (draft.type === "link") checkWebLink(draft.url);
  const fields = {
    type: draft.type,
    title: checkTitle(draft.title),
    content: draft.content,
    url: draft.url,
    subjectId: draft.subjectId,
    updatedAt: context.now,
  };
  if (stored === undefined) {
    const resource: Resource = { id: context.newId(), ...fields, createdAt: context.now };
    return { resources: [...workspace.resources, resource] };
  }
  return {
    resources: workspace.resources.map((resource) =>
      resource === stored ? { ...stored, ...fields } : resource,
    ),
  };
};

export const deleteResource: ActionHandler<"resource.delete"> = (workspace, { id }) => ({
  resources: workspace.resources.filter((resource) => resource.id !== id),
});
