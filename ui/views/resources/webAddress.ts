import { isWebLink } from "../../../model";

/** An absolute URL with scheme http: or https:, as the WHATWG URL parser reads it. */
export const isWebAddress: (text: string) => boolean = isWebLink;

/**
 * The address a rendered note may point to: a web address or a fragment of the page stays as
 * written; anything else (javascript:, data:, mailto:, relative paths) becomes empty.
 */
export function safeUrl(url: string): string {
  return url.startsWith("#") || isWebAddress(url) ? url : "";
}
